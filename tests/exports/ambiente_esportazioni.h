#pragma once
// The set-up of the export tests: a fresh program, a data folder of the test
// with its own configuration and SACE code table, the clock fixed at
// 14/12/2010 10:30, and an archive whose climate table holds MILANO (capital
// of MI), SAN DONATO MILANESE and TORINO (capital of TO), reached by the
// calculation's climate service as the program reaches it. The fixture
// project is the engine's test project with a catalogue, windows, bridges
// and the data every file reads.
#include "ambiente_prova.h"
#include "archives/Localita.h"
#include "calc/Calcolo.h"
#include "calc/TabelleLegge.h"
#include "calc/progetto_prova.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "exports/Cornice.h"
#include "exports/Configurazione.h"
#include "exports/Sace.h"
#include "platform/GuardiaValore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace caldavia::prova {

inline const QDateTime OrologioProva(QDate(2010, 12, 14), QTime(10, 30, 0));

// The test's values of the nine configuration keys.
inline QJsonObject ConfigurazioneProva()
{
    return QJsonObject{
        {QStringLiteral("NomeSoftware"), QStringLiteral("Caldavia 6 prova")},
        {QStringLiteral("NamespaceSACE"), QStringLiteral("http://sace.prova.example/SaCe")},
        {QStringLiteral("IDSoftwareSACE"), QStringLiteral("42")},
        {QStringLiteral("DataValidazioneSACE"), QStringLiteral("2010-06-01T00:00:00+02:00")},
        {QStringLiteral("ValidazioneSACE"), QStringLiteral("n. 123")},
        {QStringLiteral("RagioneSocialeAzienda"), QStringLiteral("Orvesta")},
        {QStringLiteral("EmailAzienda"), QStringLiteral("prova@orvesta.example")},
        {QStringLiteral("NomeProduttore"), QStringLiteral("Orvesta")},
        {QStringLiteral("CertificazioneCTI"), QStringLiteral("Certificazione CTI n. 0")},
    };
}

inline void ScriviConfigurazione(const QString& cartella, const QJsonObject& valori)
{
    QFile file(cartella + QLatin1Char('/') + NomeFileConfigurazione);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(valori).toJson());
}

// The SACE code table of the test: rows (ID, Descrizione) as given.
inline void ScriviCodiciSACE(const QString& cartella, const std::vector<std::pair<QVariant, QString>>& righe)
{
    const QString percorso = cartella + QLatin1Char('/') + NomeFileCodiciEmiliaRomagna;
    QFile::remove(percorso);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("codici-prova"));
        db.setDatabaseName(percorso);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE CodiciCatastali (ID INTEGER, Descrizione TEXT)")));
        for (const auto& [id, descrizione] : righe) {
            q.prepare(QStringLiteral("INSERT INTO CodiciCatastali (ID, Descrizione) VALUES (?, ?)"));
            q.addBindValue(id);
            q.addBindValue(descrizione);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("codici-prova"));
}

// Torino's monthly temperatures in the test archive.
inline constexpr float TemperatureTorino[13] = {0, 0.4f, 3.2f, 8.2f, 12.5f, 16.7f, 20.8f,
                                                23.3f, 22.3f, 18.6f, 12.4f, 6.5f, 1.9f};

// The archive of the test at percorso, opened as the program's archive, with
// MILANO, SAN DONATO MILANESE and TORINO; the calculation's climate service
// reads it. False when it cannot be opened.
bool ApriArchivioProva(const QString& percorso);
void ChiudiArchivioProva();
// The calculation's climate service on the program's archive.
void RegistraClimaArchivio();

// The fixture project: the engine's test project (site MILANO, zones 1 and
// 2, four structure types, eight structures, a bridge) with a third zone,
// layers and windows in the catalogue, more bridges, hot water and the texts
// the files carry; slots in use follow each other and texts have no
// surrounding blanks, as a project file holds them. The project commands
// enabled and the legal and class tables filled, as after the start-up and
// an opening.
inline void CostruisciProgettoEsportazioni()
{
    CostruisciProgettoProva(); // a fresh program first
    RegistraClimaArchivio();
    ImpostaLimitiEPi(Impostazioni());
    ImpostaLimitiTrasmittanza(Impostazioni());
    ImpostaClassiEnergetiche(Impostazioni(), ProgettoCorrente());
    AbilitaMenuProgetto(Comandi());
    Progetto& p = ProgettoCorrente();
    TipoDatiGenerali& g = p.DatiGenerali;
    g.committente = QStringLiteral("Mario Rossi");
    g.direttore = QString();
    g.progettista = QStringLiteral("Ing. Anna Bianchi");
    g.numero_piani = 3;
    g.descrizione_generatore = QStringLiteral("Caldaia a condensazione");
    g.immobile_indirizzo = QStringLiteral("Via Roma");
    g.immobile_civico = QStringLiteral("12");
    g.immobile_interno = QStringLiteral("3");
    g.immobile_codice_catastale = QStringLiteral("A");
    g.immobile_foglio = QStringLiteral("12");
    g.immobile_particella = QStringLiteral("345");
    g.immobile_sub = QStringLiteral("6");
    g.acqua_calda = 1;
    g.ambito = 8;
    g.TipoCombustibile = 0;
    g.prestazione_energetica_raggiungibile = 55.5f;
    g.DatiClimatici.Istat = QStringLiteral("015146");
    Impostazioni().nome_progettista = QStringLiteral("Anna Bianchi");
    Impostazioni().ordine = QStringLiteral("Ingegneri");
    Impostazioni().provincia_iscrizione = QStringLiteral("MI");
    Impostazioni().numero_iscrizione = QStringLiteral("1234");
    g.DatiClimatici.CodiceCatasto = QStringLiteral("F205");
    p.TipoCaldaia = 2;
    p.RendUtile100 = 98.5f;
    p.Percentuale_acs_rinnovabile = 50;
    p.Volume_acqua_calda = 150;
    p.acqua_calda_accumulo = 1;
    p.acqua_calda_accumulo_S = 2.5f;
    p.acqua_calda_accumulo_d = 0.05f;
    p.acqua_calda_accumulo_lambda = 0.04f;

    ZonaTermica& z3 = p.ZoneTermiche[3];
    z3 = p.ZoneTermiche[2];
    z3.Note = QStringLiteral("Zona notte");
    z3.tipo_ventilazione = 1;
    z3.no = 0.5f;
    z3.tipo_capacita_termica = 1;
    z3.tipo_rendimento_emissione = 1;
    p.ZoneTermiche[1].Note = QStringLiteral("Zona giorno");
    p.ZoneTermiche[1].tipo_altezza_interna = 2;
    p.ZoneTermiche[1].volume_lordo = 360;
    ImpostaStruttura(9, 3, 0, 12, 1, "S", 1);

    StrutturaEdiliziaTipo& muro = p.StruttureEdilizieTipo[1];
    muro.descrizione = QStringLiteral("Muratura");
    muro.categoria = QStringLiteral("Pareti");
    muro.spessore_totale = 0.3f;
    const auto strato = [&](int k, float s, float lambda, float conduttanza, int16_t posizione) {
        Strato& st = muro.Strati[size_t(k)];
        st.spessore = s;
        st.posizione = posizione;
        st.DatiMateriale.in_uso = QStringLiteral("S");
        st.DatiMateriale.descrizione = TestoFisso(QStringLiteral("Strato %1").arg(k), 100);
        st.DatiMateriale.conducibilita = lambda;
        st.DatiMateriale.conduttanza = conduttanza;
        st.DatiMateriale.densita = 1000;
        st.DatiMateriale.permeabilita1 = 18;
        st.DatiMateriale.capacita_termica = 0.84f;
    };
    strato(1, 0.1f, 0.04f, 0, 1);
    strato(2, 0.05f, 0, 5, 2); // a cavity given by its conductance
    strato(3, 0.2f, 0.5f, 0, 3);
    StrutturaEdiliziaTipo& finestra = p.StruttureEdilizieTipo[2];
    finestra.descrizione = QStringLiteral("Finestra");
    finestra.Serramenti[1].area_vetro = 1.2f;
    finestra.Serramenti[1].area_telaio = 0.3f;
    finestra.Serramenti[1].perimetro_vetro = 4.4f;
    finestra.Serramenti[1].tipo_telaio = 3;
    finestra.Serramenti[1].tipo_emiss = 2;
    finestra.Serramenti[1].trasm_telaio = 1.6f;
    finestra.Serramenti[1].trasmittanza_vetrata = 1.1f;

    const auto ponte = [&](int b, int struttura, int tipo, float lunghezza) {
        PonteTermico& pt = p.PontiTermiciDisperdenti[size_t(b)];
        pt.in_uso = QStringLiteral("S");
        pt.struttura_edilizia = int16_t(struttura);
        pt.ponte_tipo = int16_t(tipo);
        pt.lunghezza = lunghezza;
    };
    ponte(2, 3, 2, 4);
    ponte(3, 1, 2, 2.5f);
    PonteTermicoTipo& pt2 = p.PontiTermiciTipo[2];
    pt2.in_uso = QStringLiteral("S");
    pt2.trasm_lin = 0.15f;
}

class ProvaEsportazioni : public ::testing::Test {
protected:
    // The test's own document, handed to what it tests.
    DocumentoDiProva documento_;
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    // The data folder and the clock of the test.
    AmbienteEsportazioni ambiente_;
    void SetUp() override
    {
        AzzeraAmbiente();
        ASSERT_TRUE(cartella_.isValid());
        dati_ = cartella_.filePath(QStringLiteral("dati"));
        QDir().mkpath(dati_);
        ambiente_.cartellaDati = dati_;
        ambiente_.orologio = [] { return OrologioProva; };
        ScriviConfigurazione(dati_, ConfigurazioneProva());
        ScriviCodiciSACE(dati_, {{99, QStringLiteral("F205")}, {QStringLiteral("abc"), QStringLiteral("X999")}});

        ASSERT_TRUE(ApriArchivioProva(cartella_.filePath(QStringLiteral("archivio.sqlite"))));
    }
    void TearDown() override
    {
        ChiudiArchivioProva();
        QLocale::setDefault(QLocale::c());
        AzzeraAmbiente();
    }

    // The exports run on the program's document, settings, state, registry,
    // status bar and windows, as the main window gives them, and on the
    // test's data folder and clock, with the program's engine services.
    ContestoEsportazione ContestoProva()
    {
        return {DocumentoCorrente(), Impostazioni(), Stato(), Comandi(), sbStatusBar(), Finestre(), ambiente_,
                ServiziCalcolo()};
    }

    QString File(const QString& nome) const { return cartella_.filePath(nome); }
    static void Scrivi(const QString& percorso, const QByteArray& testo)
    {
        QFile file(percorso);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(testo);
    }
    static QByteArray Leggi(const QString& percorso)
    {
        QFile file(percorso);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir cartella_;
    QString dati_;
};

// The text of the first element found by an XPath in a document.
inline QString Testo(const pugi::xml_document& doc, const char* xpath)
{
    return QString::fromUtf8(doc.select_node(xpath).node().child_value());
}

inline bool Carica(pugi::xml_document& doc, const QByteArray& testo)
{
    return bool(doc.load_buffer(testo.constData(), size_t(testo.size())));
}

// The names of the children of an element, in order.
inline QStringList NomiFigli(const pugi::xml_node& nodo)
{
    QStringList nomi;
    for (const pugi::xml_node figlio : nodo.children())
        nomi << QString::fromUtf8(figlio.name());
    return nomi;
}

} // namespace caldavia::prova
