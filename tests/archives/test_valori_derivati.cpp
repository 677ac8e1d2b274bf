// The values the archive derives from others (climatic zone, layer and
// surface resistances, emptied zero conductivities, layer permeabilities)
// are right from the moment a row is stored: after an import, after an edit
// and the next opening, and after an upgrade.
#include "BancoArchivio.h"
#include "archives/ScambioXml.h"
#include "archives/Schema.h"

#include <QFile>

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

using ValoriDerivati = ArchivioProva;

// One derived value: the query that reads it and what it must hold (an
// invalid QVariant for an empty value).
struct Derivato {
    const char* nome;
    const char* sql;
    QVariant atteso;
};

void Verifica(ArchivioProva& p, const std::vector<Derivato>& casi, const char* momento)
{
    for (const Derivato& c : casi) {
        const QVariant v = p.Valore(QString::fromUtf8(c.sql));
        if (!c.atteso.isValid()) {
            EXPECT_TRUE(v.isNull()) << momento << ": " << c.nome << " = " << v.toString().toStdString();
        } else if (c.atteso.typeId() == QMetaType::QString) {
            EXPECT_EQ(v.toString(), c.atteso.toString()) << momento << ": " << c.nome;
        } else {
            EXPECT_NEAR(v.toDouble(), c.atteso.toDouble(), 1e-6) << momento << ": " << c.nome;
        }
    }
}

TEST_P(ValoriDerivati, ImportatiModificatiERiapertiRestanoGiusti)
{
    const QByteArray clima =
        "<DatiClimatici>"
        "<Record><Comune>Cuneo</Comune><GradiGiorno>2404</GradiGiorno><ZonaClimatica>A</ZonaClimatica></Record>"
        "<Record><Comune>Lampedusa</Comune><GradiGiorno>568</GradiGiorno><ZonaClimatica>F</ZonaClimatica></Record>"
        "</DatiClimatici>";
    const QByteArray materiali = "<Materiali><Record><Descrizione>laterizio</Descrizione>"
                                 "<conduttanza>2</conduttanza></Record></Materiali>";
    const QByteArray strutture =
        "<StruttureEdilizie><Record><tipos>O</tipos><Descrizione>muro</Descrizione><adduttanza_esterna>25</"
        "adduttanza_esterna>"
        "<adduttanza_interna>8</adduttanza_interna>"
        "<strato><Spessore>0.2</Spessore><Descrizione>intonaco</Descrizione><conducibilità>0.5</conducibilità>"
        "<resistenza_termica>9</resistenza_termica></strato>"
        "<strato><Spessore>0.1</Spessore><Descrizione>pannello</Descrizione><tipologia>Pannelli e lastre</tipologia>"
        "<conduttanza>4</conduttanza><permeabilità1>50</permeabilità1></strato>"
        "</Record></StruttureEdilizie>";
    for (const auto& [nome, testo, tabella] : {std::tuple{"clima.xml", clima, "DatiClimatici"},
                                               std::tuple{"materiali.xml", materiali, "Materiali"},
                                               std::tuple{"strutture.xml", strutture, "StruttureEdilizie"}}) {
        const QString f = dir.filePath(QString::fromLatin1(nome));
        Scrivi(f, testo);
        const EsitoImportazione e = ImportaArchivioXML(sbStatusBar(), db, f, QString::fromLatin1(tabella));
        ASSERT_EQ(e.risultato, 0) << nome;
        ASSERT_TRUE(e.rifiutati.isEmpty()) << e.rifiutati.join('\n').toStdString();
    }

    const std::vector<Derivato> casi = {
        {"2404 degree days", "SELECT {ZonaClimatica} FROM {DatiClimatici} WHERE {Comune} = 'Cuneo'", "E"},
        {"568 degree days", "SELECT {ZonaClimatica} FROM {DatiClimatici} WHERE {Comune} = 'Lampedusa'", "A"},
        {"material without conductivity", "SELECT {conducibilità} FROM {Materiali}", QVariant()},
        {"material's conductance", "SELECT {conduttanza} FROM {Materiali}", 2.0},
        {"outside surface resistance", "SELECT {resistenza_termica_sup_esterna} FROM {StruttureEdilizie}", 0.04},
        {"inside surface resistance", "SELECT {resistenza_termica_sup_interna} FROM {StruttureEdilizie}", 0.125},
        {"layer resistance from conductivity", "SELECT {resistenza_termica} FROM {Strati} WHERE {Posizione} = 1", 0.4},
        {"layer resistance from conductance", "SELECT {resistenza_termica} FROM {Strati} WHERE {Posizione} = 2", 0.25},
        {"layer without conductance", "SELECT {conduttanza} FROM {Strati} WHERE {Posizione} = 1", QVariant()},
        {"panel permeability", "SELECT {permeabilità1} FROM {Strati} WHERE {Posizione} = 2", 3.6},
    };
    Verifica(*this, casi, "imported");

    // A second run changes nothing.
    EXPECT_TRUE(CorreggiDatiArchivio(db));
    Verifica(*this, casi, "corrected again");

    // Edited by another program, right again at the next opening.
    ASSERT_TRUE(Esegui(db, ConNomi(db, "UPDATE {DatiClimatici} SET {ZonaClimatica} = 'B' WHERE {Comune} = 'Cuneo'")));
    ASSERT_TRUE(
        Esegui(db, ConNomi(db, "UPDATE {DatiClimatici} SET {GradiGiorno} = 1000 WHERE {Comune} = 'Lampedusa'")));
    ASSERT_TRUE(Esegui(db, ConNomi(db, "UPDATE {Strati} SET {Spessore} = 0.3 WHERE {Posizione} = 1")));
    const EsitoSchema riapertura = AggiornaStrutturaDatabase(db);
    ASSERT_TRUE(riapertura.ok) << riapertura.errore.toStdString();
    EXPECT_TRUE(riapertura.erroreCorrezioni.isEmpty()) << riapertura.erroreCorrezioni.toStdString();
    EXPECT_EQ(Valore("SELECT {ZonaClimatica} FROM {DatiClimatici} WHERE {Comune} = 'Cuneo'").toString(), "E");
    EXPECT_EQ(Valore("SELECT {ZonaClimatica} FROM {DatiClimatici} WHERE {Comune} = 'Lampedusa'").toString(), "C");
    EXPECT_NEAR(Valore("SELECT {resistenza_termica} FROM {Strati} WHERE {Posizione} = 1").toDouble(), 0.6, 1e-6);
}

// The imported climate record of 2404 degree days reads "E" through a new
// connection to the same file, and an archive that is right is not written
// at the opening: a connection that may not write opens it as well.
TEST(ValoriDerivatiSQLite, UnaRiaperturaLeggeLaZonaGiustaEUnArchivioGiustoNonVieneScritto)
{
    QTemporaryDir dir;
    const ParametriArchivio p = NuovoArchivio(Motore::SQLite, dir.path());
    ASSERT_TRUE(ApriConnessioneArchivio(p).aperto);
    {
        QSqlDatabase db = ConnessioneArchivio();
        const QString f = dir.filePath("clima.xml");
        Scrivi(f, "<DatiClimatici><Record><Comune>Cuneo</Comune><GradiGiorno>2404</GradiGiorno>"
                  "<ZonaClimatica>A</ZonaClimatica></Record></DatiClimatici>");
        ASSERT_EQ(ImportaArchivioXML(sbStatusBar(), db, f, "DatiClimatici").record, 1);
    }
    ChiudiConnessione(NomeConnessioneArchivio);

    const EsitoConnessione riaperto = ApriConnessioneArchivio(p);
    ASSERT_TRUE(riaperto.aperto) << riaperto.messaggio.toStdString();
    QSqlDatabase db = ConnessioneArchivio();
    EXPECT_EQ(ArchivioProva::Valore(db, "SELECT {ZonaClimatica} FROM {DatiClimatici}").toString(), "E");

    ASSERT_TRUE(Esegui(db, "PRAGMA query_only = ON"));
    const EsitoSchema giusto = AggiornaStrutturaDatabase(db);
    EXPECT_TRUE(giusto.ok);
    EXPECT_TRUE(giusto.erroreCorrezioni.isEmpty()) << giusto.erroreCorrezioni.toStdString();
    // A wrong row that cannot be written: the archive still opens, the
    // failure is told, the row stays as it was.
    ASSERT_TRUE(Esegui(db, "PRAGMA query_only = OFF"));
    ASSERT_TRUE(Esegui(db, "UPDATE DatiClimatici SET ZonaClimatica = 'B'"));
    ASSERT_TRUE(Esegui(db, "PRAGMA query_only = ON"));
    const EsitoSchema solaLettura = AggiornaStrutturaDatabase(db);
    EXPECT_TRUE(solaLettura.ok);
    EXPECT_FALSE(solaLettura.erroreCorrezioni.isEmpty());
    EXPECT_EQ(ArchivioProva::Valore(db, "SELECT {ZonaClimatica} FROM {DatiClimatici}").toString(), "B");
    db = QSqlDatabase();
    ChiudiConnessione(NomeConnessioneArchivio);
}

CALDAVIA_SU_OGNI_MOTORE(ValoriDerivati);
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
