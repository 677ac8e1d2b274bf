// A DXF drawing imported as the plan and the recognition of the structures,
// zones and rooms drawn on the program's layers.
#include "percorsi_prova.h"
#include "drawing/dati_dxf.h"
#include "drawing/copia_progetto.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/Impostazioni.h"
#include "core/InputNumerico.h"
#include "core/Progetto.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "plan/DrawkelClass.h"
#include "plan/ImportaPiano.h"
#include "plan/RecordPiano.h"
#include "calc/Calcolo.h"
#include "core/ProgettoJson.h"
#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfScrittura.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

QString FileDiProva(const char* nome)
{
    return QStringLiteral(CALDAVIA_TEST_DATA "/dxf/") + QLatin1String(nome);
}

// The drawings of cad_dxf.py (as other CAD programs write them).
QString FileCadImportato(const char* nome)
{
    static QTemporaryDir proprio;
    static const QString cartella = prova::CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/cad_dxf.py"),
                                                      QStringLiteral(CALDAVIA_BINARY_DIR "/cad_dxf"), proprio);
    return cartella + QLatin1Char('/') + QLatin1String(nome);
}

using PuntiDxf = std::vector<std::pair<double, double>>;

PuntiDxf Quadrato(double x0, double y0, double lato)
{
    return {{x0, y0}, {x0 + lato, y0}, {x0 + lato, y0 + lato}, {x0, y0 + lato}};
}

struct Banco {
    std::unique_ptr<Progetto> p = std::make_unique<Progetto>();
    PianoProgetto piano;
    Drawkel& d = piano.Drawkel1;
    float altezza = 0;
    std::vector<QString> risposte; // to the input boxes, in order
    std::vector<QString> etichette;
    std::vector<QString> proposte; // the texts the input boxes start with
    QString file;
    PorteImportaPiano porte;
    // The import's own state and status bar beside the program's settings,
    // registry and windows' services.
    StatoApplicazione stato;
    BarraStato barra;
    const ContestoPiano contesto{stato, Impostazioni(), Comandi(), barra, Finestre()};

    Banco()
    {
        d.NewDrawing();
        porte.inboxs = [this](const QString& etichetta, const QString& testo) {
            etichette.push_back(etichetta);
            proposte.push_back(testo);
            const size_t i = etichette.size() - 1;
            return i < risposte.size() ? risposte[i] : QString();
        };
        porte.ScegliFileDXF = [this] { return file; };
    }
    int32_t linea(double x0, double y0, double x1, double y1, const QString& strato, double spessore = 0)
    {
        DrawkelClass::Instance().AddLine(d, float(x0), float(y0), 0, float(x1), float(y1), 0, 0, QString(), strato);
        d.Entity->SetThickness(spessore);
        d.Entity->SetHandle(d.NewHandle());
        return d.Entities.Count();
    }
    int32_t contorno(const PuntiDxf& punti, const QString& strato, double spessore = 0)
    {
        DrawkelClass& dc = DrawkelClass::Instance();
        const int32_t n = dc.AddPolyLine(d, true, 0, 256, QString(), strato);
        for (const auto& [x, y] : punti)
            dc.AddVertex(d, float(x), float(y), 0, n);
        d.Entities.Item(n)->SetThickness(spessore);
        return n;
    }
    void trova(std::vector<QString> r)
    {
        risposte = std::move(r);
        etichette.clear();
        proposte.clear();
        TrovaStrutture(*p, piano, altezza, porte, contesto);
    }
    bool importa(const char* nome, std::vector<QString> r) { return importaFile(FileDiProva(nome), std::move(r)); }
    bool importaFile(const QString& percorso, std::vector<QString> r)
    {
        file = percorso;
        risposte = std::move(r);
        etichette.clear();
        proposte.clear();
        return mnuImportaDXF_Click(*p, piano, altezza, porte, contesto);
    }
};

// The records of the two fixtures, the same in metres at scale 1 and in
// centimetres at 0,01.
void RecordDellaPiantaDiProva(Banco& b)
{
    const ZonaTermica& z = b.p->ZoneTermiche[1];
    EXPECT_EQ(z.in_uso, QStringLiteral("S"));
    EXPECT_FLOAT_EQ(z.volume, 300);
    EXPECT_NEAR(z.volume_lordo, 400, 1e-3);
    EXPECT_FLOAT_EQ(z.superfice_utile, 100);
    EXPECT_FLOAT_EQ(z.superficie, 320);
    // What the same outline drawn on the plan gives.
    EXPECT_FLOAT_EQ(z.numero_ricambi_aria, 0.3f);
    EXPECT_EQ(z.capacita_termica, CapacitaTermicaCalcolata);
    EXPECT_EQ(z.numeroEnt, 1);
    EXPECT_FALSE(InUso(b.p->ZoneTermiche[2].in_uso));

    const StrutturaEdilizia& s = b.p->StruttureDisperdenti[1];
    EXPECT_EQ(s.in_uso, QStringLiteral("S"));
    EXPECT_NEAR(s.superficie, 21.6, 1e-4);
    EXPECT_EQ(s.esposizione, QStringLiteral("S "));
    EXPECT_EQ(s.zona_termica, 1);
    EXPECT_EQ(s.NumeroEntita, 2);
    EXPECT_EQ(QString::number(s.handleDXF, 16).toUpper(), b.d.Entities.Item(2)->Handle());
    EXPECT_NEAR(b.d.Entities.Item(2)->Thickness(), 2.7, 1e-6);
    EXPECT_NEAR(b.altezza, 2.7, 1e-6);

    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(b.piano.LineaNordSud[size_t(i)], (std::array<float, 4>{0, 0, 0, 10})[size_t(i)], 1e-5);
    EXPECT_TRUE(b.d.LayerExists(QStringLiteral("LOCALI")));
}

TEST(ImportaPiano, MetreDrawingGivesZoneStructureAndNorth)
{
    Banco b;
    CatturaMessaggi messaggi;
    ASSERT_TRUE(b.importa("import_metri.dxf", {QStringLiteral("1"), QStringLiteral("2,7")}));
    RecordDellaPiantaDiProva(b);
    // Only the note of the unit the drawing declares.
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, QStringLiteral("Il disegno dichiara come unità di misura il metro (1 unità = 1 m): "
                                                         "è stata usata la scala di 1 m per unità."));
    EXPECT_EQ(b.stato.UltimoFileDXF, FileDiProva("import_metri.dxf"));
    EXPECT_EQ(QDir(Impostazioni().OpenDXFDir), QDir(QStringLiteral(CALDAVIA_TEST_DATA "/dxf")));
    EXPECT_EQ(b.barra.Testo(1), QString());
    ASSERT_EQ(b.etichette.size(), 2u);
    EXPECT_TRUE(b.etichette[0].startsWith(QStringLiteral("Scala del disegno:\r\n\r\n1 unità di misura uguale a [m]")));
}

TEST(ImportaPiano, CentimetreDrawingAtOneHundredthGivesTheSameRecordsAndFloorInSquareMetres)
{
    Banco b;
    CatturaMessaggi messaggi;
    ASSERT_TRUE(b.importa("import_centimetri.dxf", {QStringLiteral("0,01"), QStringLiteral("2,7")}));
    RecordDellaPiantaDiProva(b);
    EXPECT_NEAR(b.d.Entities.Item(1)->Thickness(), 3, 1e-5);
    const StrutturaEdilizia& pavimento = b.p->StruttureDisperdenti[2];
    EXPECT_EQ(pavimento.in_uso, QStringLiteral("S"));
    EXPECT_NEAR(pavimento.superficie, 64, 1e-3);
    EXPECT_EQ(pavimento.adiacenza, 3000);
    EXPECT_EQ(pavimento.zona_termica, 1);
    EXPECT_EQ(pavimento.NumeroEntita, 4);
    EXPECT_NE(pavimento.handleDXF, 0);
}

// The scale box proposes the factor to metres of the unit the drawing
// declares ("1" for none or another unit), and the end message names the
// unit read: a note when the scale used is the unit's, a warning when it is
// not. A drawing brought to metres proposes 1 when it is recognised again,
// and a drawing that declares nothing does not take the unit of the one read
// before.
TEST(ImportaPiano, TheScaleBoxProposesTheDeclaredUnit)
{
    static QTemporaryDir proprio;
    const QString cartella = prova::CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../plan/unita_dxf.py"),
                                               QStringLiteral(CALDAVIA_BINARY_DIR "/unita_dxf"), proprio);
    struct Caso {
        const char* file;
        const char* proposta;
        const char* unita; // in the end message, "" for none
    };
    for (const Caso& c : {Caso{"unita_nessuna.dxf", "1", ""}, Caso{"unita_0.dxf", "1", ""},
                          Caso{"unita_1.dxf", "0,0254", "il pollice (1 unità = 0,0254 m)"},
                          Caso{"unita_2.dxf", "0,3048", "il piede (1 unità = 0,3048 m)"},
                          Caso{"unita_3.dxf", "1", "($INSUNITS 3)"},
                          Caso{"unita_4.dxf", "0,001", "il millimetro (1 unità = 0,001 m)"},
                          Caso{"unita_5.dxf", "0,01", "il centimetro (1 unità = 0,01 m)"},
                          Caso{"unita_6.dxf", "1", "il metro (1 unità = 1 m)"},
                          Caso{"unita_14.dxf", "0,1", "il decimetro (1 unità = 0,1 m)"},
                          Caso{"unita_21.dxf", "1", "($INSUNITS 21)"}}) {
        SCOPED_TRACE(c.file);
        const QString percorso = cartella + QLatin1Char('/') + QLatin1String(c.file);
        const QString proposta = QString::fromLatin1(c.proposta);
        const QString unita = QString::fromUtf8(c.unita);
        Banco b;
        {
            CatturaMessaggi messaggi;
            ASSERT_TRUE(b.importaFile(percorso, {proposta, QStringLiteral("3")}));
            ASSERT_FALSE(b.proposte.empty());
            EXPECT_EQ(b.proposte[0], proposta);
            // The zone of 10 x 10 units in square metres.
            const double lato = 10 * valore_numerico(proposta);
            EXPECT_NEAR(b.p->ZoneTermiche[1].superfice_utile, lato * lato, 1e-6 * lato * lato);
            if (unita.isEmpty()) {
                EXPECT_TRUE(messaggi.messaggi.empty());
            } else {
                ASSERT_EQ(messaggi.messaggi.size(), 1u);
                EXPECT_TRUE(messaggi.messaggi[0].testo.contains(unita)) << messaggi.messaggi[0].testo.toStdString();
                EXPECT_TRUE(messaggi.messaggi[0].testo.contains(
                    QStringLiteral("è stata usata la scala di ") + proposta + QStringLiteral(" m per unità")));
                EXPECT_FALSE(messaggi.messaggi[0].testo.startsWith(QStringLiteral("Attenzione!")));
            }
        }
        if (proposta == QLatin1String("1"))
            continue;
        // Recognised again, the plan now in metres proposes 1 and says no more of its unit.
        CatturaMessaggi messaggi({RispostaMessaggio::Si});
        b.trova({QStringLiteral("1"), QStringLiteral("3")});
        ASSERT_FALSE(b.proposte.empty());
        EXPECT_EQ(b.proposte[0], QStringLiteral("1"));
        // Taken at 1, a drawing that declares another unit is imported with a warning that says so.
        ASSERT_TRUE(b.importaFile(percorso, {QStringLiteral("1"), QStringLiteral("3")}));
        ASSERT_FALSE(messaggi.messaggi.empty());
        const QString avviso = messaggi.messaggi.back().testo;
        EXPECT_TRUE(avviso.startsWith(QStringLiteral("Attenzione! Il disegno dichiara come unità di misura ") + unita))
            << avviso.toStdString();
        EXPECT_TRUE(avviso.contains(QStringLiteral("è stata usata la scala di 1 m per unità")));
        // A drawing without a unit read next proposes 1.
        ASSERT_TRUE(b.importaFile(cartella + QStringLiteral("/unita_nessuna.dxf"), {QStringLiteral("1"), QStringLiteral("3")}));
        EXPECT_EQ(b.proposte[0], QStringLiteral("1"));
    }
}

TEST(ImportaPiano, InvalidFileTellsOnceAndChangesNothing)
{
    for (const bool conGestore : {false, true}) {
        Banco b;
        int erroriDelPiano = 0;
        if (conGestore)
            b.d.Error = [&erroriDelPiano](int16_t&, QString&) { ++erroriDelPiano; };
        b.contorno(Quadrato(0, 0, 5), QStringLiteral("ZONE"));
        b.p->ZoneTermiche[1].in_uso = QStringLiteral("S");
        b.p->ZoneTermiche[1].numeroEnt = 1;
        b.piano.LineaNordSud = {1, 2, 3, 4};
        CatturaMessaggi messaggi;
        EXPECT_FALSE(b.importa("import_non_valido.dxf", {QStringLiteral("1")}));
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].testo, QStringLiteral("File DXF non valido."));
        EXPECT_EQ(messaggi.messaggi[0].icona, IconaMessaggio::Critica);
        EXPECT_EQ(erroriDelPiano, 0);
        EXPECT_EQ(b.d.Entities.Count(), 1);
        EXPECT_EQ(b.p->ZoneTermiche[1].numeroEnt, 1);
        EXPECT_EQ(b.piano.LineaNordSud, (std::array<float, 4>{1, 2, 3, 4}));
        EXPECT_TRUE(b.etichette.empty());
        EXPECT_EQ(b.stato.UltimoFileDXF, FileDiProva("import_non_valido.dxf"));
        // The loading text gone from the import's status bar.
        EXPECT_EQ(b.barra.Testo(1), QString());
    }
}

// A file cut short says where it ends, and the plan stays as it was.
TEST(ImportaPiano, TruncatedFileTellsWhereItEnds)
{
    QFile intero(FileDiProva("import_metri.dxf"));
    ASSERT_TRUE(intero.open(QIODevice::ReadOnly));
    const QByteArray testo = intero.readAll();
    const qsizetype entita = testo.indexOf("ENTITIES");
    ASSERT_GT(entita, 0);
    QTemporaryDir cartella;
    const QString tronco = cartella.filePath(QStringLiteral("tronco.dxf"));
    QFile f(tronco);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo.left(testo.indexOf("LWPOLYLINE", entita) + 12));
    f.close();

    Banco b;
    b.contorno(Quadrato(0, 0, 5), QStringLiteral("ZONE"));
    b.file = tronco;
    b.risposte = {QStringLiteral("1")};
    CatturaMessaggi messaggi;
    EXPECT_FALSE(mnuImportaDXF_Click(*b.p, b.piano, b.altezza, b.porte, b.contesto));
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo,
              QStringLiteral("Attenzione! Il file DXF 'tronco.dxf' è incompleto: finisce all'interno della sezione "
                             "ENTITIES."));
    EXPECT_EQ(messaggi.messaggi[0].icona, IconaMessaggio::Critica);
    EXPECT_EQ(b.d.Entities.Count(), 1);
    EXPECT_TRUE(b.etichette.empty());
    EXPECT_EQ(b.stato.UltimoFileDXF, tronco);
    EXPECT_EQ(b.barra.Testo(1), QString());
}

TEST(ImportaPiano, CancelledDialogChangesNothing)
{
    Banco b;
    b.stato.UltimoFileDXF = QStringLiteral("prima.dxf");
    b.file.clear();
    EXPECT_FALSE(mnuImportaDXF_Click(*b.p, b.piano, b.altezza, b.porte, b.contesto));
    EXPECT_EQ(b.stato.UltimoFileDXF, QStringLiteral("prima.dxf"));
}

TEST(ImportaPiano, ScaleAndHeightAnswers)
{
    struct Caso {
        const char* scala;
        double spessore;
        float altezza;
        float x1; // the wall's end after the scale
    };
    const std::vector<Caso> casi = {
        {"0,01", 3, 0.03f, 0.09f},
        {"2", 0, 2.7f, 18},
    };
    for (const Caso& c : casi) {
        Banco b;
        b.linea(1, 1, 9, 1, QStringLiteral("STRUTTUR"), c.spessore);
        b.trova({QLatin1String(c.scala), QStringLiteral("2,7")});
        EXPECT_NEAR(b.altezza, c.altezza, 1e-6) << c.scala;
        EXPECT_NEAR(b.d.Entities.Item(1)->Thickness(), c.altezza, 1e-6) << c.scala;
        EXPECT_NEAR(b.d.Entities.Item(1)->X1(), c.x1, 1e-5) << c.scala;
        EXPECT_TRUE(b.d.StyleNameExists(QStringLiteral("STRUTXT")));
    }
}

// The scale reads a comma or a point as its decimal sign under either
// locale's separators, with no thousands: "0.001" is a millimetre, not 1.
TEST(ImportaPiano, ScaleReadsACommaOrAPointUnderEitherLocale)
{
    const SeparatoriNumerici locali[] = {{QLatin1Char(','), QLatin1Char('.')}, {QLatin1Char('.'), QLatin1Char(',')}};
    const struct {
        const char* scala;
        float x1; // the wall's end after the scale
    } casi[] = {{"0,001", 0.009f}, {"0.001", 0.009f}, {"0,5", 4.5f}, {"0.5", 4.5f}, {"1.000", 9}};
    for (const SeparatoriNumerici& sep : locali) {
        GuardiaValore separatori(Separatori(), sep);
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(1, char(sep.decimale.unicode())) + " " + c.scala);
            Banco b;
            b.linea(1, 1, 9, 1, QStringLiteral("STRUTTUR"));
            CatturaMessaggi messaggi;
            b.trova({QLatin1String(c.scala), QStringLiteral("3")});
            EXPECT_EQ(b.etichette.size(), 2u);
            EXPECT_TRUE(messaggi.messaggi.empty());
            EXPECT_NEAR(b.d.Entities.Item(1)->X1(), c.x1, 1e-6);
        }
    }
}

TEST(ImportaPiano, LastNorthLineCountsAlsoWhenTheScaleIsCancelled)
{
    for (const bool annulla : {false, true}) {
        Banco b;
        b.piano.LineaNordSud = {9, 9, 9, 9};
        b.linea(0, 0, 0, 5, QStringLiteral("NORD"));
        b.linea(1, 1, 2, 3, QStringLiteral("NORD"));
        b.trova({annulla ? QString() : QStringLiteral("1"), QStringLiteral("2,7")});
        EXPECT_EQ(b.piano.LineaNordSud, (std::array<float, 4>{1, 1, 2, 3}));
        EXPECT_EQ(b.etichette.size(), annulla ? 1u : 2u);
    }
    Banco senza;
    senza.piano.LineaNordSud = {9, 9, 9, 9};
    senza.trova({QString()});
    EXPECT_EQ(senza.piano.LineaNordSud, (std::array<float, 4>{}));
}

TEST(ImportaPiano, ExistingRecordsKeptOrDeleted)
{
    struct Caso {
        RispostaMessaggio risposta;
        int primaNuova; // slot of the first new zone, 0 none
    };
    for (const Caso& c : std::vector<Caso>{{RispostaMessaggio::No, 4}, {RispostaMessaggio::Si, 1},
                                           {RispostaMessaggio::Annulla, 0}}) {
        Banco b;
        for (int j = 1; j <= 3; ++j) {
            b.p->ZoneTermiche[size_t(j)].in_uso = QStringLiteral("S");
            b.p->ZoneTermiche[size_t(j)].Note = QStringLiteral("vecchia");
        }
        b.p->StruttureDisperdenti[1].in_uso = QStringLiteral("S");
        b.p->PontiTermiciDisperdenti[1].in_uso = QStringLiteral("S");
        b.p->PontiTermiciDisperdenti[1].struttura_edilizia = 1;
        b.p->Locali[2].in_uso = QStringLiteral("S");
        b.contorno(Quadrato(0, 0, 2), QStringLiteral("ZONE"));
        b.contorno(Quadrato(5, 0, 2), QStringLiteral("ZONE"));
        b.contorno(Quadrato(0, 5, 3), QStringLiteral("LOCALI"));
        CatturaMessaggi messaggi({c.risposta});
        b.trova({QStringLiteral("1"), QStringLiteral("3")});
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].pulsanti, PulsantiMessaggio::SiNoAnnulla);
        EXPECT_EQ(messaggi.messaggi[0].icona, IconaMessaggio::Informazione);
        EXPECT_EQ(messaggi.messaggi[0].predefinita, RispostaMessaggio::No);
        const auto& zone = b.p->ZoneTermiche;
        if (c.primaNuova == 0) {
            EXPECT_FALSE(InUso(zone[4].in_uso));
            EXPECT_FALSE(InUso(b.p->Locali[3].in_uso));
            continue;
        }
        const size_t k = size_t(c.primaNuova);
        EXPECT_EQ(zone[k].numeroEnt, 1);
        EXPECT_FLOAT_EQ(zone[k].volume, 12);
        EXPECT_EQ(zone[k + 1].numeroEnt, 2);
        EXPECT_FALSE(InUso(zone[k + 2].in_uso));
        // The rooms stay and the new one follows them.
        EXPECT_TRUE(InUso(b.p->Locali[2].in_uso));
        EXPECT_FLOAT_EQ(b.p->Locali[3].volume, 27);
        EXPECT_EQ(b.p->Locali[3].numeroEntPianta, 3);
        const bool cancellate = c.risposta == RispostaMessaggio::Si;
        EXPECT_EQ(InUso(b.p->StruttureDisperdenti[1].in_uso), !cancellate);
        EXPECT_EQ(InUso(b.p->PontiTermiciDisperdenti[1].in_uso), !cancellate);
        if (cancellate) {
            EXPECT_TRUE(zone[3].Note.isEmpty());
        } else {
            EXPECT_EQ(zone[3].Note, QStringLiteral("vecchia"));
        }
    }
}

TEST(ImportaPiano, ZoneListsTakeOneHundredAndTheLastOutlineReplacesTheHundredth)
{
    Banco b;
    for (int i = 1; i <= 101; ++i)
        b.contorno(Quadrato(i * 10.0, 0, i == 101 ? 3 : 2), QStringLiteral("ZONE"));
    b.contorno(Quadrato(0, 0, 2), QStringLiteral("ZTCOST"));
    b.contorno(Quadrato(0, 0, 2), QStringLiteral("ZNR"), 4);
    b.trova({QStringLiteral("1"), QStringLiteral("1")});
    EXPECT_EQ(b.p->ZoneTermiche[99].numeroEnt, 99);
    EXPECT_EQ(b.p->ZoneTermiche[100].numeroEnt, 101);
    EXPECT_FLOAT_EQ(b.p->ZoneTermiche[100].superfice_utile, 9);
    const ZonaATemperaturaCostante& tc = b.p->ZoneATemperaturaCostante[1];
    EXPECT_EQ(tc.numeroEnt, 102);
    EXPECT_FLOAT_EQ(tc.temperatura_interna, 18);
    EXPECT_FLOAT_EQ(tc.volume, 4);
    const ZonaNonRiscaldata& nr = b.p->ZoneNonRiscaldate[1];
    EXPECT_EQ(nr.numeroEnt, 103);
    EXPECT_FLOAT_EQ(nr.volume, 16);
    EXPECT_EQ(nr.zona_termica, 1);
}

TEST(ImportaPiano, LinesBeyondFiveHundredAndLongOutlines)
{
    Banco b;
    for (int i = 0; i < 501; ++i)
        b.linea(i, 0, i, 1, QStringLiteral("STRUTTUR"));
    // A circle of 600 vertices on VOLUME, measured whole.
    PuntiDxf cerchio;
    for (int i = 0; i < 600; ++i)
        cerchio.emplace_back(10 * std::cos(i * 2 * DrawkelPi / 600), 10 * std::sin(i * 2 * DrawkelPi / 600));
    b.contorno(cerchio, QStringLiteral("VOLUME"), 2);
    b.trova({QStringLiteral("1"), QStringLiteral("3")});
    EXPECT_TRUE(InUso(b.p->StruttureDisperdenti[500].in_uso));
    EXPECT_EQ(b.p->StruttureDisperdenti[500].NumeroEntita, 500);
    EXPECT_DOUBLE_EQ(b.d.Entities.Item(501)->Thickness(), 0);
    EXPECT_NEAR(b.p->DatiGenerali.volume, 2 * DrawkelPi * 100, 0.5);
    EXPECT_NEAR(b.p->DatiGenerali.superficie, 2 * 2 * DrawkelPi * 10 + 2 * DrawkelPi * 100, 0.5);
}

TEST(ImportaPiano, HandleBeyondThirtyTwoBitsGivesZero)
{
    Banco b;
    b.linea(1, 1, 9, 1, QStringLiteral("STRUTTUR"));
    b.d.Entities.Item(1)->SetHandle(QStringLiteral("1FFFFFFFF"));
    b.linea(1, 2, 9, 2, QStringLiteral("STRUTTUR"));
    b.trova({QStringLiteral("1"), QStringLiteral("3")});
    EXPECT_EQ(b.p->StruttureDisperdenti[1].handleDXF, 0);
    EXPECT_EQ(b.p->StruttureDisperdenti[2].NumeroEntita, 2);
    EXPECT_NE(b.p->StruttureDisperdenti[2].handleDXF, 0);
}

TEST(ImportaPiano, DrawingWithoutProgramLayers)
{
    Banco b;
    b.linea(0, 0, 1, 1, QStringLiteral("MURI"));
    b.contorno(Quadrato(0, 0, 2), QStringLiteral("0"));
    b.p->DatiGenerali.volume = 50;
    CatturaMessaggi messaggi;
    b.trova({QStringLiteral("1"), QStringLiteral("3")});
    EXPECT_FALSE(InUso(b.p->StruttureDisperdenti[1].in_uso));
    EXPECT_FALSE(InUso(b.p->ZoneTermiche[1].in_uso));
    EXPECT_FLOAT_EQ(b.p->DatiGenerali.volume, 50);
    EXPECT_TRUE(b.d.LayerExists(QStringLiteral("STRUTTUR")));
    EXPECT_FALSE(b.d.StyleNameExists(QStringLiteral("STRUTXT")));
}

// The gross volume and its surface come from the outlines on VOLUME; a
// drawing without any keeps the typed ones and says so at the end, alone or
// after the other notices.
TEST(ImportaPiano, DrawingWithoutVolumeOutlineKeepsTheTypedVolumeAndSaysSo)
{
    const QString nota = QStringLiteral("Il disegno non contiene contorni sul livello VOLUME: il volume lordo "
                                        "riscaldato (333,2 m³) e la superficie che lo racchiude (238,0 m²) indicati "
                                        "nel progetto sono stati mantenuti.");
    const struct {
        const char* caso;
        bool volume;      // an outline 10 x 10 on VOLUME, 3 m high
        float volumeDigitato, superficieDigitata;
        bool fuoriLocale; // a wall outside the only room: a notice of its own
        float volumeAtteso, superficieAtteso;
        QString messaggio;
        IconaMessaggio icona;
    } casi[] = {
        {"typed values kept", false, 333.2f, 238, false, 333.2f, 238, nota, IconaMessaggio::Informazione},
        {"after the other notices", false, 333.2f, 238, true, 333.2f, 238, nota, IconaMessaggio::Esclamazione},
        {"nothing typed, nothing told", false, 0, 0, false, 0, 0, QString(), IconaMessaggio::Informazione},
        {"the outline replaces them", true, 333.2f, 238, false, 300, 320, QString(), IconaMessaggio::Informazione},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Banco b;
        b.p->DatiGenerali.volume = c.volumeDigitato;
        b.p->DatiGenerali.superficie = c.superficieDigitata;
        if (c.volume)
            b.contorno(Quadrato(0, 0, 10), QStringLiteral("VOLUME"));
        if (c.fuoriLocale) {
            b.contorno(Quadrato(0, 0, 4), QStringLiteral("LOCALI"));
            b.linea(20, 1, 28, 1, QStringLiteral("STRUTTUR"));
        }
        CatturaMessaggi messaggi;
        b.trova({QStringLiteral("1"), QStringLiteral("3")});
        EXPECT_FLOAT_EQ(b.p->DatiGenerali.volume, c.volumeAtteso);
        EXPECT_FLOAT_EQ(b.p->DatiGenerali.superficie, c.superficieAtteso);
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(messaggi.messaggi.empty());
            continue;
        }
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        const Messaggio& m = messaggi.messaggi[0];
        EXPECT_EQ(m.icona, c.icona);
        EXPECT_TRUE(m.testo.endsWith(c.messaggio)) << m.testo.toStdString();
        EXPECT_EQ(m.testo.startsWith(QStringLiteral("Attenzione! Le seguenti strutture")), c.fuoriLocale);
    }
}

// A floor or slab outline of fewer than three vertices makes no structure
// and the outlines after it still do, on both layers.
TEST(ImportaPiano, DegenerateFloorOutlinePassedOver)
{
    Banco b;
    b.contorno({{0, 0}, {4, 0}}, QStringLiteral("PAVIMENT"));
    b.contorno(Quadrato(0, 0, 4), QStringLiteral("PAVIMENT"));
    b.contorno({{0, 0}, {5, 5}}, QStringLiteral("SOLAIO"));
    b.contorno(Quadrato(0, 0, 3), QStringLiteral("SOLAIO"));
    b.trova({QStringLiteral("1"), QStringLiteral("3")});
    const auto& s = b.p->StruttureDisperdenti;
    ASSERT_TRUE(InUso(s[1].in_uso));
    EXPECT_EQ(s[1].NumeroEntita, 2);
    EXPECT_NEAR(s[1].superficie, 16, 1e-4);
    EXPECT_EQ(s[1].adiacenza, 3000);
    ASSERT_TRUE(InUso(s[2].in_uso));
    EXPECT_EQ(s[2].NumeroEntita, 4);
    EXPECT_NEAR(s[2].superficie, 9, 1e-4);
    EXPECT_EQ(s[2].esposizione, QStringLiteral("OZ"));
    EXPECT_FALSE(InUso(s[3].in_uso));
}

// The structures recognised take type 1 when the project has it, and no
// type (0, shown "S" as any structure without one) when it has not.
TEST(ImportaPiano, StructuresTakeTypeOneOnlyWhenTheProjectHasIt)
{
    for (const bool conTipo : {false, true}) {
        Banco b;
        if (conTipo)
            b.p->StruttureEdilizieTipo[1].in_uso = QStringLiteral("S");
        b.linea(1, 1, 9, 1, QStringLiteral("STRUTTUR"));
        b.contorno(Quadrato(0, 0, 4), QStringLiteral("PAVIMENT"));
        b.contorno(Quadrato(0, 0, 4), QStringLiteral("SOLAIO"));
        b.trova({QStringLiteral("1"), QStringLiteral("3")});
        for (size_t k = 1; k <= 3; ++k) {
            ASSERT_TRUE(InUso(b.p->StruttureDisperdenti[k].in_uso)) << k;
            EXPECT_EQ(b.p->StruttureDisperdenti[k].struttura_tipo, conTipo ? 1 : 0) << k << conTipo;
        }
    }
}

// A centimetre plan whose block insert leaves out its scales (they are 1)
// and whose dimension is drawn by its own block, imported at 0,01: the
// cupboard and the dimension shrink with the walls, in the drawing and in
// the file it is saved as.
TEST(ImportaPiano, BlocksAndDimensionsWithoutScaleGroupsFollowTheScale)
{
    const QString file = FileCadImportato("scala_inserimento.dxf");
    Drawkel intero;
    ASSERT_TRUE(ReadDXF(intero, file).ok);
    const DrawkelBox prima = intero.DrawingExtents(DrawkelTransform{});
    ASSERT_GT(prima.MaxX - prima.MinX, 900);

    Banco b;
    b.file = file;
    b.risposte = {QStringLiteral("0,01"), QStringLiteral("2,7")};
    CatturaMessaggi messaggi;
    ASSERT_TRUE(mnuImportaDXF_Click(*b.p, b.piano, b.altezza, b.porte, b.contesto));
    auto scalata = [&prima](const DrawkelBox& box) {
        EXPECT_NEAR(box.MinX, prima.MinX * 0.01, 1e-6);
        EXPECT_NEAR(box.MaxX, prima.MaxX * 0.01, 1e-6);
        EXPECT_NEAR(box.MinY, prima.MinY * 0.01, 1e-6);
        EXPECT_NEAR(box.MaxY, prima.MaxY * 0.01, 1e-6);
    };
    scalata(b.d.DrawingExtents(DrawkelTransform{}));
    const DrawkelEntity* armadio = nullptr;
    for (const auto& e : b.d.Entities)
        if (e->EntityType() == QLatin1String("INSERT"))
            armadio = e.get();
    ASSERT_NE(armadio, nullptr);
    EXPECT_DOUBLE_EQ(armadio->g41(), 0.01);
    EXPECT_DOUBLE_EQ(armadio->g42(), 0.01);

    // Saved and read again, by the program and by ezdxf.
    QTemporaryDir cartella;
    const QString salvato = cartella.filePath(QStringLiteral("salvato.dxf"));
    ASSERT_TRUE(WriteDXF(b.d, salvato, false, 12, 2000).ok);
    Drawkel riletto;
    ASSERT_TRUE(ReadDXF(riletto, salvato).ok);
    scalata(riletto.DrawingExtents(DrawkelTransform{}));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import ezdxf,sys\n"
                                 "d=ezdxf.readfile(sys.argv[1])\n"
                                 "from ezdxf import bbox\n"
                                 "e=bbox.extents(d.modelspace())\n"
                                 "i=d.modelspace().query('INSERT')[0]\n"
                                 "print(i.dxf.xscale, i.dxf.yscale, round(e.extmax.x, 3))"),
                  salvato});
    ASSERT_TRUE(python.waitForFinished(60000));
    const QList<QByteArray> valori = python.readAllStandardOutput().trimmed().split(' ');
    ASSERT_EQ(valori.size(), 3) << python.readAllStandardError().toStdString();
    EXPECT_DOUBLE_EQ(valori[0].toDouble(), 0.01);
    EXPECT_DOUBLE_EQ(valori[1].toDouble(), 0.01);
    EXPECT_NEAR(valori[2].toDouble(), prima.MaxX * 0.01, 0.05);
}

// A file of blocks alone holds no drawing: refused as any other bad file,
// the plan as it was.
// A plan scaled at import whose entities kept as read cannot all follow the
// scale (a multileader and a mesh do not; a hatch, a leader and a wipeout do)
// says how many the project will not keep; at scale 1 nothing is said.
TEST(ImportaPiano, EntitiesThatCannotFollowTheScaleAreCounted)
{
    struct Caso {
        QString scala;
        QString messaggio; // empty: none
    };
    const Caso casi[] = {
        {QStringLiteral("0,01"), QStringLiteral("Attenzione! 2 entità del disegno non possono seguire la scala "
                                                "indicata: non saranno salvate con il progetto né esportate.")},
        {QStringLiteral("1"), QString()},
    };
    for (const Caso& c : casi) {
        Banco b;
        b.file = FileCadImportato("piano_cad.dxf");
        b.risposte = {c.scala, QStringLiteral("2,7")};
        CatturaMessaggi messaggi;
        ASSERT_TRUE(mnuImportaDXF_Click(*b.p, b.piano, b.altezza, b.porte, b.contesto)) << c.scala.toStdString();
        QStringList testi;
        for (const auto& m : messaggi.messaggi)
            testi << m.testo;
        if (c.messaggio.isEmpty()) {
            EXPECT_FALSE(testi.join(QLatin1Char('\n')).contains(QStringLiteral("seguire la scala")))
                << testi.join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_TRUE(testi.join(QLatin1Char('\n')).contains(c.messaggio)) << testi.join(QLatin1Char('|')).toStdString();
        }
    }
}

// The lengths of a drawing as ezdxf measures them (scala_dxf.py --misura).
QJsonObject MisureEzdxf(const QString& file)
{
    return prova::MisuraEzdxf(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/scala_dxf.py"), file);
}

// The numbers of a list, nested lists flattened, in order.
std::vector<double> Numeri(const QJsonValue& v)
{
    if (!v.isArray())
        return {v.toDouble()};
    std::vector<double> n;
    for (const QJsonValue& x : v.toArray()) {
        const std::vector<double> dentro = Numeri(x);
        n.insert(n.end(), dentro.begin(), dentro.end());
    }
    return n;
}

// A plan in millimetres imported at 0,01 and saved: every length is 0,01 of
// its size as ezdxf measures the two drawings (polyline widths, leaders'
// arrows through their style, what the dimensions measure, the paper-space
// viewport's size and the height and centre of its view, the multiline's
// width, the lengths of every dimension style), every direction stays a
// unit vector and every dimension scale stays, an annotative 0 too.
TEST(ImportaPiano, EveryLengthOfThePlanFollowsTheImportScale)
{
    static QTemporaryDir proprio;
    const QString origine = prova::CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/scala_dxf.py"),
                                              QStringLiteral(CALDAVIA_BINARY_DIR "/scala_dxf"), proprio) +
                            QStringLiteral("/lunghezze.dxf");
    const QJsonObject prima = MisureEzdxf(origine);
    ASSERT_FALSE(prima.isEmpty());
    Banco b;
    b.file = origine;
    b.risposte = {QStringLiteral("0,01"), QStringLiteral("2,7")};
    CatturaMessaggi messaggi;
    ASSERT_TRUE(mnuImportaDXF_Click(*b.p, b.piano, b.altezza, b.porte, b.contesto));
    QTemporaryDir cartella;
    for (const int16_t versione : {int16_t(2000), int16_t(2007)}) {
        SCOPED_TRACE(versione);
        const QString salvato = cartella.filePath(QStringLiteral("salvato_%1.dxf").arg(versione));
        ASSERT_TRUE(WriteDXF(b.d, salvato, false, 12, versione).ok);
        const QJsonObject dopo = MisureEzdxf(salvato);
        for (const char* voce : {"larghezze", "frecce", "quote", "finestre", "multilinee", "direzioni", "viste",
                                 "stili", "scale"}) {
            const std::vector<double> attesi = Numeri(prima.value(QLatin1String(voce)));
            const std::vector<double> letti = Numeri(dopo.value(QLatin1String(voce)));
            ASSERT_EQ(letti.size(), attesi.size()) << voce;
            ASSERT_FALSE(attesi.empty()) << voce;
            const bool fisso = std::string_view(voce) == "direzioni" || std::string_view(voce) == "scale";
            const double fattore = fisso ? 1.0 : 0.01;
            for (size_t i = 0; i < attesi.size(); ++i)
                EXPECT_NEAR(letti[i], attesi[i] * fattore, 1e-9 + 1e-6 * std::abs(attesi[i] * fattore))
                    << voce << " " << i;
        }
    }
}

// A georeferenced plan imported at 0,01: its extents are its room's, 0,01
// of their place; the 3DSOLID and the proxy, which cannot follow, are
// named and left out of every version saved, where ezdxf reads the
// picture's clip as drawn and the viewport's view 0,01 of its height and
// centre.
TEST(ImportaPiano, GeoreferencedPlanFollowsTheImportScale)
{
    static QTemporaryDir proprio;
    const QString script = QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/tipi_dxf.py");
    const QString origine =
        prova::CartellaDi(script, QStringLiteral(CALDAVIA_BINARY_DIR "/tipi_dxf"), proprio) +
        QStringLiteral("/georeferenziata.dxf");
    const QJsonObject prima = prova::MisuraEzdxf(script, origine);
    Banco b;
    b.file = origine;
    b.risposte = {QStringLiteral("0,01"), QStringLiteral("2,7")};
    CatturaMessaggi messaggi;
    ASSERT_TRUE(mnuImportaDXF_Click(*b.p, b.piano, b.altezza, b.porte, b.contesto));
    QStringList testi;
    for (const auto& m : messaggi.messaggi)
        testi << m.testo;
    EXPECT_TRUE(testi.join(QLatin1Char('\n')).contains(QStringLiteral("Attenzione! 2 entità del disegno non possono "
                                                                       "seguire la scala indicata")))
        << testi.join(QLatin1Char('|')).toStdString();
    DrawkelTransform t;
    const DrawkelBox box = b.d.ComputeDrawingExtents(t, DrawkelSpazio::Modello);
    EXPECT_NEAR(box.MinX, 32'000, 1e-6);
    EXPECT_NEAR(box.MaxX, 32'000.2, 1e-6);
    EXPECT_NEAR(box.MinY, 50'000, 1e-6);
    EXPECT_NEAR(box.MaxY, 50'000.1, 1e-6);
    QJsonObject tipi = prima.value(QLatin1String("tipi")).toObject();
    tipi.remove(QStringLiteral("3DSOLID"));
    tipi.remove(QStringLiteral("ACAD_PROXY_ENTITY"));
    QTemporaryDir cartella;
    for (const int16_t versione : {int16_t(2000), int16_t(2007)}) {
        SCOPED_TRACE(versione);
        const QString salvato = cartella.filePath(QStringLiteral("georeferenziata_%1.dxf").arg(versione));
        ASSERT_TRUE(WriteDXF(b.d, salvato, false, 12, versione).ok);
        const QJsonObject dopo = prova::MisuraEzdxf(script, salvato);
        EXPECT_EQ(dopo.value(QLatin1String("tipi")).toObject(), tipi);
        EXPECT_EQ(dopo.value(QLatin1String("ritagli")), prima.value(QLatin1String("ritagli")));
        const std::vector<double> attese = Numeri(prima.value(QLatin1String("viste")));
        const std::vector<double> viste = Numeri(dopo.value(QLatin1String("viste")));
        ASSERT_EQ(viste.size(), attese.size());
        for (size_t i = 0; i < attese.size(); ++i)
            EXPECT_NEAR(viste[i], attese[i] * 0.01, 1e-6) << i;
    }
    // The project's copy, reopened, holds the viewport's view at the scale.
    Drawkel copia;
    ASSERT_TRUE(prova::CopiaDelProgetto(b.d, copia));
    const std::vector<double> attese = Numeri(prima.value(QLatin1String("viste")));
    const auto viste = prova::VisteDi(copia);
    ASSERT_EQ(viste.size() * 3, attese.size());
    for (size_t i = 0; i < attese.size(); ++i)
        EXPECT_NEAR(viste[i / 3][i % 3], attese[i] * 0.01, 1e-6) << i;
}

// The layouts of salvataggio_dxf.py, and what its --misura gives of a
// drawing: each layout's entities by type, its lines' longest coordinate and
// its viewports' centre, size and view.
QString FileDeiFogli(const char* nome)
{
    static QTemporaryDir proprio;
    static const QString cartella =
        prova::CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/salvataggio_dxf.py"),
                          QStringLiteral(CALDAVIA_BINARY_DIR "/salvataggio_dxf"), proprio);
    return cartella + QLatin1Char('/') + QLatin1String(nome);
}

QJsonObject MisuraDeiFogli(const QString& file)
{
    return prova::MisuraEzdxf(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/salvataggio_dxf.py"), file);
}

// A plan of three layouts imported at 0,01 and exported: the lines and the
// viewports (centre, size, the view's centre and height) of every layout are
// at 0,01, and so is the header's text size.
TEST(ImportaPiano, EveryLayoutFollowsTheImportScale)
{
    const QString origine = FileDeiFogli("fogli_viste.dxf");
    const QJsonObject prima = MisuraDeiFogli(origine);
    ASSERT_EQ(prima.size(), 4);
    Banco b;
    b.file = origine;
    b.risposte = {QStringLiteral("0,01"), QStringLiteral("2,7")};
    Drawkel letto;
    ASSERT_TRUE(ReadDXF(letto, origine).ok);
    CatturaMessaggi messaggi;
    ASSERT_TRUE(mnuImportaDXF_Click(*b.p, b.piano, b.altezza, b.porte, b.contesto));
    EXPECT_NEAR(b.d.TEXTSIZE, letto.TEXTSIZE * 0.01, 1e-15);
    QTemporaryDir cartella;
    const QString salvato = cartella.filePath(QStringLiteral("fogli.dxf"));
    ASSERT_TRUE(WriteDXF(b.d, salvato, false, 12, 2000).ok);
    const QJsonObject dopo = MisuraDeiFogli(salvato);
    prova::FogliAllaScala(prima, dopo, 0.01);
    // Every layout but the model has its viewport.
    for (auto it = prima.begin(); it != prima.end(); ++it)
        EXPECT_EQ(it.value().toObject().value(QLatin1String("viste")).toArray().isEmpty(),
                  it.key() == QLatin1String("Model"))
            << it.key().toStdString();
}

// The kinds that cannot follow the scale are counted in every layout, and
// none of them is exported at its old size.
TEST(ImportaPiano, KindsThatCannotFollowTheScaleAreCountedInEveryLayout)
{
    static QTemporaryDir proprio;
    Banco b;
    b.file = prova::CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../plan/solidi_dxf.py"),
                               QStringLiteral(CALDAVIA_BINARY_DIR "/solidi_dxf"), proprio) +
             QStringLiteral("/fogli_solidi.dxf");
    b.risposte = {QStringLiteral("0,01"), QStringLiteral("2,7")};
    CatturaMessaggi messaggi;
    ASSERT_TRUE(mnuImportaDXF_Click(*b.p, b.piano, b.altezza, b.porte, b.contesto));
    QStringList testi;
    for (const auto& m : messaggi.messaggi)
        testi << m.testo;
    EXPECT_TRUE(testi.join(QLatin1Char('\n')).contains(QStringLiteral("Attenzione! 3 entità del disegno non possono "
                                                                       "seguire la scala indicata")))
        << testi.join(QLatin1Char('|')).toStdString();
    QTemporaryDir cartella;
    const QString salvato = cartella.filePath(QStringLiteral("fogli.dxf"));
    ASSERT_TRUE(WriteDXF(b.d, salvato, false, 12, 2007).ok);
    const QJsonObject dopo = MisuraDeiFogli(salvato);
    EXPECT_EQ(dopo.value(QLatin1String("Model")).toObject().value(QLatin1String("tipi")).toObject(),
              (QJsonObject{{QStringLiteral("LINE"), 4}}));
    EXPECT_EQ(dopo.value(QLatin1String("SEZIONE")).toObject().value(QLatin1String("tipi")).toObject(),
              (QJsonObject{{QStringLiteral("LINE"), 2}, {QStringLiteral("VIEWPORT"), 1}}));
}

TEST(ImportaPiano, FileWithOnlyBlocksIsNotADrawing)
{
    Banco b;
    b.contorno(Quadrato(0, 0, 5), QStringLiteral("ZONE"));
    b.p->ZoneTermiche[1].in_uso = QStringLiteral("S");
    b.p->ZoneTermiche[1].numeroEnt = 1;
    b.file = FileCadImportato("solo_blocchi.dxf");
    b.risposte = {QStringLiteral("1")};
    CatturaMessaggi messaggi;
    EXPECT_FALSE(mnuImportaDXF_Click(*b.p, b.piano, b.altezza, b.porte, b.contesto));
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_EQ(messaggi.messaggi[0].testo, QStringLiteral("File DXF non valido."));
    EXPECT_EQ(messaggi.messaggi[0].icona, IconaMessaggio::Critica);
    EXPECT_EQ(b.d.Entities.Count(), 1);
    EXPECT_FALSE(b.d.BlockExists(QStringLiteral("SEDIA")));
    EXPECT_EQ(b.p->ZoneTermiche[1].numeroEnt, 1);
    EXPECT_TRUE(b.etichette.empty());
    EXPECT_EQ(b.barra.Testo(1), QString());
}

// The south facade drawn as one line along two rooms and a porch: one line
// and one structure per room and one for the porch, which no room holds and
// the end of the import names with the porch's floor; the floor and the
// slab drawn on a room's outline take that room.
TEST(ImportaPiano, WallAlongSeveralRoomsIsCutIntoOneStructurePerRoom)
{
    Banco b;
    CatturaMessaggi messaggi;
    ASSERT_TRUE(b.importa("import_facciata.dxf", {QStringLiteral("1"), QStringLiteral("3")}));
    const auto& s = b.p->StruttureDisperdenti;
    ASSERT_EQ(b.p->Locali[1].numeroEntPianta, 2);
    ASSERT_EQ(b.p->Locali[2].numeroEntPianta, 3);
    ASSERT_EQ(b.d.Entities.Count(), 11); // the facade's two further pieces appended
    const struct {
        int slot;
        int16_t locale;
        float superficie;
        int32_t entita;
        float x0, x1; // the piece's line, along y = 0
    } pezzi[] = {{1, 1, 12, 4, 0, 4}, {2, 2, 18, 10, 4, 10}, {3, 0, 6, 11, 10, 12}};
    QSet<QString> handles;
    for (const auto& c : pezzi) {
        SCOPED_TRACE(c.slot);
        const StrutturaEdilizia& st = s[size_t(c.slot)];
        ASSERT_TRUE(InUso(st.in_uso));
        EXPECT_EQ(st.locale, c.locale);
        EXPECT_NEAR(st.superficie, c.superficie, 1e-4);
        EXPECT_EQ(st.esposizione, QStringLiteral("S "));
        EXPECT_EQ(st.zona_termica, 1);
        EXPECT_EQ(st.NumeroEntita, c.entita);
        const DrawkelEntity& linea = *b.d.Entities.Item(c.entita);
        EXPECT_EQ(linea.EntityType(), QStringLiteral("LINE"));
        EXPECT_EQ(linea.LayerName(), QStringLiteral("STRUTTUR"));
        EXPECT_EQ(linea.Color(), 3);
        EXPECT_NEAR(linea.Thickness(), 3, 1e-6);
        EXPECT_NEAR(linea.X0(), c.x0, 1e-5);
        EXPECT_NEAR(linea.X1(), c.x1, 1e-5);
        EXPECT_NEAR(linea.Y0(), 0, 1e-6);
        EXPECT_NEAR(linea.Y1(), 0, 1e-6);
        EXPECT_EQ(QString::number(st.handleDXF, 16).toUpper(), linea.Handle());
        handles.insert(linea.Handle());
    }
    EXPECT_EQ(handles.size(), 3);
    // The pieces take handles past every one the drawing read holds.
    Drawkel letto;
    letto.NewDrawing();
    ASSERT_TRUE(ReadDXF(letto, FileDiProva("import_facciata.dxf")).ok);
    const uint64_t massimo = letto.LargestHandle();
    ASSERT_GT(massimo, 0u);
    for (const int entita : {10, 11}) {
        const QString h = b.d.Entities.Item(entita)->Handle();
        EXPECT_GT(h.toULongLong(nullptr, 16), massimo) << h.toStdString();
    }
    // A wall one room holds whole stays one structure of that room.
    EXPECT_EQ(s[4].locale, 1);
    EXPECT_EQ(s[4].NumeroEntita, 5);
    EXPECT_NEAR(s[4].superficie, 12, 1e-4);
    // Floors and the slab: the room whose outline holds them, or none.
    EXPECT_EQ(s[5].NumeroEntita, 7);
    EXPECT_EQ(s[5].locale, 1);
    EXPECT_EQ(s[6].NumeroEntita, 9);
    EXPECT_EQ(s[6].locale, 0);
    EXPECT_EQ(s[7].NumeroEntita, 8);
    EXPECT_EQ(s[7].locale, 2);
    EXPECT_FALSE(InUso(s[8].in_uso));

    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    const QString& elenco = messaggi.messaggi[0].testo;
    EXPECT_EQ(messaggi.messaggi[0].icona, IconaMessaggio::Esclamazione);
    EXPECT_TRUE(elenco.contains(QStringLiteral("struttura n. 3, parete da (10,00; 0,00) a (12,00; 0,00)"))) << elenco.toStdString();
    EXPECT_TRUE(elenco.contains(QStringLiteral("struttura n. 6, pavimento, entità n. 9 (handle "))) << elenco.toStdString();
    for (const char* altra : {"struttura n. 1,", "struttura n. 2,", "struttura n. 4,", "struttura n. 5,", "n. 7,"})
        EXPECT_FALSE(elenco.contains(QLatin1String(altra))) << altra;
}

// A wall whose numbers are valid but leave single precision once scaled:
// the scale that would carry the drawing's extents beyond it is refused and
// asked again; at a scale it takes, the wall whose area is not finite is
// passed over and named, the plain wall beside it recognised.
TEST(ImportaPiano, WallNotFiniteOnceScaledIsPassedOverAndTheScaleThatOverflowsRefused)
{
    {
        Banco b;
        CatturaMessaggi messaggi;
        ASSERT_TRUE(b.importa("import_enorme.dxf", {QStringLiteral("10"), QString()}));
        EXPECT_EQ(b.etichette.size(), 2u);
        EXPECT_TRUE(b.etichette[1].startsWith(QStringLiteral("Scala del disegno:")));
        ASSERT_EQ(messaggi.messaggi.size(), 1u);
        EXPECT_EQ(messaggi.messaggi[0].icona, IconaMessaggio::Critica);
        EXPECT_TRUE(messaggi.messaggi[0].testo.startsWith(QStringLiteral("Attenzione! Con la scala 10 le coordinate")))
            << messaggi.messaggi[0].testo.toStdString();
        EXPECT_FALSE(InUso(b.p->StruttureDisperdenti[1].in_uso));
        EXPECT_NEAR(b.d.Entities.Item(1)->X1(), 3e38, 1e32); // the drawing as it was read
    }
    Banco b;
    CatturaMessaggi messaggi;
    ASSERT_TRUE(b.importa("import_enorme.dxf", {QStringLiteral("1"), QStringLiteral("2,7")}));
    const auto& s = b.p->StruttureDisperdenti;
    ASSERT_TRUE(InUso(s[1].in_uso));
    EXPECT_EQ(s[1].NumeroEntita, 2);
    EXPECT_NEAR(s[1].superficie, 21.6, 1e-4);
    EXPECT_FALSE(InUso(s[2].in_uso));
    ASSERT_EQ(messaggi.messaggi.size(), 1u);
    EXPECT_TRUE(messaggi.messaggi[0].testo.contains(QStringLiteral("linee del livello STRUTTUR non sono state "
                                                                   "importate")));
    EXPECT_TRUE(messaggi.messaggi[0].testo.contains(QStringLiteral("- entità n. 1 (handle ")));
}

// The scale and the default height are taken within their ranges: a value
// out of range, or a scale that is no number, is refused with its message
// and asked again; Annulla on the height leaves it 0.
TEST(ImportaPiano, ScaleAndHeightOutOfRangeAreRefusedAndAskedAgain)
{
    const QString moltoGrande = QStringLiteral("1") + QString(39, QLatin1Char('0'));
    const struct {
        std::vector<QString> risposte;
        QString messaggio; // the refusal, empty for none
        size_t domande;
        float altezza;     // of the wall (8 m long)
    } casi[] = {
        {{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("3")}, MessaggioAltezzaImportazione, 3, 3},
        {{QStringLiteral("1"), QStringLiteral("abc"), QStringLiteral("3")}, MessaggioAltezzaImportazione, 3, 3},
        {{QStringLiteral("1"), QStringLiteral("100,5"), QStringLiteral("100")}, MessaggioAltezzaImportazione, 3, 100},
        {{moltoGrande, QStringLiteral("1"), QStringLiteral("3")}, MessaggioScalaImportazione, 3, 3},
        {{QStringLiteral("1000,5"), QStringLiteral("1000"), QStringLiteral("3")}, MessaggioScalaImportazione, 3, 3},
        {{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3")}, MessaggioScalaImportazione, 3, 3},
        {{QStringLiteral("abc"), QStringLiteral("1"), QStringLiteral("3")}, MessaggioScalaImportazione, 3, 3},
        {{QStringLiteral("-2"), QStringLiteral("1"), QStringLiteral("3")}, MessaggioScalaImportazione, 3, 3},
        {{QStringLiteral("1.000,5"), QStringLiteral("1"), QStringLiteral("3")}, MessaggioScalaImportazione, 3, 3},
        {{QStringLiteral("1"), QString()}, QString(), 2, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.risposte[0].toStdString() + " " + c.risposte[1].toStdString());
        Banco b;
        b.linea(1, 1, 9, 1, QStringLiteral("STRUTTUR"));
        CatturaMessaggi messaggi;
        b.trova(c.risposte);
        EXPECT_EQ(b.etichette.size(), c.domande);
        ASSERT_EQ(messaggi.messaggi.size(), c.messaggio.isEmpty() ? 0u : 1u);
        if (!c.messaggio.isEmpty()) {
            EXPECT_EQ(messaggi.messaggi[0].testo, c.messaggio);
        }
        EXPECT_NEAR(b.d.Entities.Item(1)->Thickness(), c.altezza, 1e-5);
    }
}
// What the need of a zone asks beside its outline and walls: a site in
// climatic zone E with its monthly values, a dwelling's internal gains, and
// a wall of 20 cm of concrete (its inner heat capacity 86 kJ/(m² K)).
void PreparaIlCalcolo(Progetto& p)
{
    TipoDatiGenerali& g = p.DatiGenerali;
    g.categoria = QStringLiteral("E.1(1) esclusi collegi, case di pena, conventi e caserme");
    g.tipog = QStringLiteral("C");
    DatiClimatici& c = g.DatiClimatici;
    c.comune = QStringLiteral("Milano");
    c.zona_climatica = QStringLiteral("E");
    c.periodo_riscaldamento = 183;
    c.gradi_giorno = 2404;
    c.temprif = -5;
    const float temperature[13] = {0, 1.7f, 4.2f, 9.2f, 14, 17.9f, 22.5f, 25.1f, 24.1f, 20.4f, 14, 7.9f, 3.1f};
    for (int m = 1; m <= 12; ++m) {
        c.temperature_esterne[size_t(m)] = temperature[m];
        c.irraggiamenti[size_t(m)][3] = 8;
    }
    StrutturaEdiliziaTipo& t = p.StruttureEdilizieTipo[1];
    t.in_uso = QStringLiteral("S");
    t.tipos = QStringLiteral("O");
    t.trasmittanza = 0.5f;
    t.resistenza_termica_sup_interna = 0.13f;
    t.resistenza_termica_sup_esterna = 0.04f;
    Strato& cls = t.Strati[1];
    cls.spessore = 0.2f;
    cls.DatiMateriale.in_uso = QStringLiteral("S");
    cls.DatiMateriale.conducibilita = 2;
    cls.DatiMateriale.densita = 2400;
    cls.DatiMateriale.capacita_termica = 1;
}

// The same zone of 10 x 8 m, 3 m high, with its four walls, once drawn on
// the plan and once imported from a drawing: the zone records are the same,
// the heat capacity is computed from the walls, and every month needs the
// same.
TEST(ImportaPiano, ImportedZoneNeedsWhatTheSameZoneDrawnNeeds)
{
    const PuntiDxf contorno = {{0, 0}, {10, 0}, {10, 8}, {0, 8}};
    const std::array<float, 4> muri[] = {{1, 1, 9, 1}, {9, 1, 9, 7}, {9, 7, 1, 7}, {1, 7, 1, 1}};

    Banco importato;
    PreparaIlCalcolo(*importato.p);
    importato.linea(-5, 0, -5, 10, QStringLiteral("NORD"));
    importato.contorno(contorno, QStringLiteral("ZONE"));
    for (const auto& m : muri)
        importato.linea(m[0], m[1], m[2], m[3], QStringLiteral("STRUTTUR"));
    importato.trova({QStringLiteral("1"), QStringLiteral("3")});

    Banco disegnato;
    PreparaIlCalcolo(*disegnato.p);
    disegnato.piano.LineaNordSud = {-5, 0, -5, 10};
    disegnato.linea(-5, 0, -5, 10, QStringLiteral("NORD"));
    const int32_t n = disegnato.contorno(contorno, QStringLiteral("ZONE"), 3);
    ASSERT_EQ(CreaZonaTermicaDaPolilinea(*disegnato.p, disegnato.d, n, 3).slot, 1);
    for (const auto& m : muri) {
        int16_t nessuna = -1;
        ASSERT_GT(CreaStrutturaDaSegmento(*disegnato.p, disegnato.d, disegnato.piano.LineaNordSud, m[0], m[1], m[2],
                                          m[3], 1, 3, nessuna)
                      .slot,
                  0);
        disegnato.linea(m[0], m[1], m[2], m[3], QStringLiteral("STRUTTUR"), 3);
    }

    const auto campi = [](const ZonaTermica& z) {
        return QJsonDocument(ValoreInJson(z).toObject()).toJson().toStdString();
    };
    EXPECT_EQ(campi(importato.p->ZoneTermiche[1]), campi(disegnato.p->ZoneTermiche[1]));
    ImpostazioniUtente impostazioni; // the heating periods of the zones at their defaults
    RipristinaImpostazioniPredefinite(impostazioni);
    for (Banco* b : {&importato, &disegnato}) {
        for (size_t s = 1; s <= 4; ++s) {
            ASSERT_TRUE(InUso(b->p->StruttureDisperdenti[s].in_uso)) << s;
            EXPECT_EQ(b->p->StruttureDisperdenti[s].zona_termica, 1) << s;
        }
        esegui_calcoli(*b->p, impostazioni, ServiziMotoreCalcolo{});
        EXPECT_EQ(b->p->CalcoloInterrotto, QString());
    }
    // 4 walls of 8 and 6 m by 3 m, 86,42 kJ/(m² K) each.
    EXPECT_NEAR(importato.p->C_m[1], 86.42 * 84, 1);
    EXPECT_EQ(importato.p->C_m[1], disegnato.p->C_m[1]);
    for (size_t m = 1; m <= 12; ++m) {
        EXPECT_EQ(importato.p->Q_H_mese[m][1], disegnato.p->Q_H_mese[m][1]) << m;
        EXPECT_EQ(importato.p->eta_H_gn_mese[m][1], disegnato.p->eta_H_gn_mese[m][1]) << m;
    }
    EXPECT_GT(importato.p->Q_H_tot[1], 0);
}
} // namespace CALDAVIA_ID_SORGENTE
