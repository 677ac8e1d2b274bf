// A layer's material stored in the archive and taken back into a layer, on
// each engine: every column goes and comes back; the columns of a row left
// NULL leave the layer's own values.
#include "editor_archivio_prova.h"
#include "editor_prova.h"

#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

namespace caldavia::prova {
namespace CALDAVIA_ID_SORGENTE {

class MaterialiArchivio : public LogicaSuArchivio {
protected:
    // Structure type 1 on show, its layer 1 the current one.
    void MostraStrato()
    {
        logica->AggiornaProgetto();
        logica->Catalogo().StrutturaSelezionata = 1;
        logica->Catalogo().mostra_struttura_edilizia(1);
        logica->Catalogo().strato_corrente = 1;
        // Showing the card may recompute the type; the tests look at what follows.
        P().ProgettoModificato = false;
    }
    DatiMateriale& Materiale() { return P().StruttureEdilizieTipo[1].Strati[1].DatiMateriale; }
};

TEST_P(MaterialiArchivio, UnMaterialeMemorizzatoEPrelevatoTornaUguale)
{
    TipoOpaco(P(), {{0.12f, 0.0345f, 0, 30}});
    DatiMateriale& d = Materiale();
    d.descrizione = QStringLiteral("Polistirene espanso");
    d.tipologia = QStringLiteral("Isolanti");
    d.permeabilita1 = 2.5f;
    d.permeabilita2 = 4.5f;
    d.capacita_termica = 1.45f;
    d.resistenza_vapore = 60;
    d.maggiorazione = 10;
    const DatiMateriale originale = d;
    MostraStrato();
    {
        CatturaMessaggi si({RispostaMessaggio::Si});
        logica->Catalogo().InserisciMaterialeArchivio();
        EXPECT_EQ(si.messaggi.size(), 1u);
    }
    const int id = Valore(db, QStringLiteral("SELECT MAX({ID_materiale}) FROM {Materiali}")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Valore(db, QStringLiteral("SELECT {Descrizione} FROM {Materiali} WHERE {ID_materiale} = ?"), {id})
                  .toString()
                  .trimmed(),
              QStringLiteral("Polistirene espanso"));

    // Another material in the layer, then the stored one taken back.
    d.descrizione = QStringLiteral("Altro");
    d.tipologia = QStringLiteral("Varie");
    d.conducibilita = 0.9f;
    d.densita = d.permeabilita1 = d.permeabilita2 = d.capacita_termica = d.resistenza_vapore = d.maggiorazione = 0;
    Stato().MaterialeSelezionato = id;
    {
        CatturaMessaggi si({RispostaMessaggio::Si});
        logica->Catalogo().Funzioni2(QStringLiteral("muro"));
    }
    EXPECT_EQ(d.descrizione.trimmed(), originale.descrizione.trimmed());
    EXPECT_EQ(d.tipologia.trimmed(), originale.tipologia.trimmed());
    for (auto [campo, atteso] : {std::pair{d.densita, originale.densita},
                                 {d.conducibilita, originale.conducibilita},
                                 {d.conduttanza, originale.conduttanza},
                                 {d.permeabilita1, originale.permeabilita1},
                                 {d.permeabilita2, originale.permeabilita2},
                                 {d.capacita_termica, originale.capacita_termica},
                                 {d.resistenza_vapore, originale.resistenza_vapore},
                                 {d.maggiorazione, originale.maggiorazione}})
        EXPECT_FLOAT_EQ(campo, atteso);
    EXPECT_TRUE(P().ProgettoModificato);
}

TEST_P(MaterialiArchivio, LeColonneNulleLascianoIValoriDelloStrato)
{
    TipoOpaco(P(), {{0.2f, 0, 4.0f, 1200}});
    DatiMateriale& d = Materiale();
    d.capacita_termica = 0.84f;
    MostraStrato();
    // Only description, density and conductivity in the row.
    const long long id = Inserisci(QStringLiteral("Materiali"), {{QStringLiteral("Descrizione"), QStringLiteral("Laterizio")},
                                                                  {QStringLiteral("densità"), 800.0},
                                                                  {QStringLiteral("conducibilità"), 0.25}});
    ASSERT_GT(id, 0);
    Stato().MaterialeSelezionato = int32_t(id);
    {
        CatturaMessaggi si({RispostaMessaggio::Si});
        logica->Catalogo().Funzioni2(QStringLiteral("muro"));
    }
    EXPECT_EQ(d.descrizione.trimmed(), QStringLiteral("Laterizio"));
    EXPECT_FLOAT_EQ(d.densita, 800);
    EXPECT_FLOAT_EQ(d.conducibilita, 0.25f);
    // A conductivity replaces the conductance; what the row has not got stays.
    EXPECT_FLOAT_EQ(d.conduttanza, 0);
    EXPECT_FLOAT_EQ(d.capacita_termica, 0.84f);
}

TEST_P(MaterialiArchivio, NessunMaterialeSceltoLoDiceENonCambiaNulla)
{
    TipoOpaco(P(), {{0.2f, 0.5f, 0, 1200}});
    MostraStrato();
    Stato().MaterialeSelezionato = 0;
    CatturaMessaggi messaggi;
    logica->Catalogo().Funzioni2(QStringLiteral("muro"));
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_TRUE(messaggi.messaggi[0].testo.startsWith(QStringLiteral("La finestra 'Archivio materiali' è chiusa")));
    EXPECT_FLOAT_EQ(Materiale().conducibilita, 0.5f);
    EXPECT_FALSE(P().ProgettoModificato);
}

INSTANTIATE_TEST_SUITE_P(Motori, MaterialiArchivio, ::testing::Values(Motore::SQLite, Motore::PostgreSQL), NomeMotore);
} // namespace CALDAVIA_ID_SORGENTE
} // namespace caldavia::prova
