// Written drawings that other programs must read as the originals: the
// drawings of scambio_dxf.py and of the other ezdxf scripts of these tests,
// written back at R12, 2000 and 2007 and read by ezdxf (Debian's
// python3-ezdxf, through /usr/bin/python3 and check_dxf.py).
#include "percorsi_prova.h"
#include "support/controllo_ezdxf.h"
#include "support/esegui_dump.h"
#include "dati_dxf.h"
#include "disegno_scrittura.h"
#include "scrittura_prova.h"

#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfLetturaTesto.h"
#include "drawing/dxf/DxfScrittura.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace caldavia;
using namespace caldavia::prova;

namespace CALDAVIA_ID_SORGENTE {

const int16_t kVersioni[] = {12, 2000, 2007};

QString Script(const char* nome, QTemporaryDir& proprio)
{
    return CartellaDi(QStringLiteral(CALDAVIA_TEST_DATA "/../drawing/") + QLatin1String(nome) + QStringLiteral(".py"),
                      QStringLiteral(CALDAVIA_BINARY_DIR "/") + QLatin1String(nome), proprio);
}

const QString& Scambio()
{
    static QTemporaryDir proprio;
    static const QString path = Script("scambio_dxf", proprio);
    return path;
}

QString Originale(const char* nome)
{
    return Scambio() + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".dxf");
}

QString Scritto(const QTemporaryDir& cartella, const QString& origine, int16_t v)
{
    return cartella.filePath(QFileInfo(origine).completeBaseName() + QLatin1Char('_') + QString::number(v) +
                             QStringLiteral(".dxf"));
}

// The drawing written in the version as the plan's export writes it (twelve
// decimals).
QString ScriviCome(Drawkel& d, const QTemporaryDir& cartella, const QString& origine, int16_t v)
{
    const QString fuori = Scritto(cartella, origine, v);
    const DxfEsito esito = WriteDXF(d, fuori, false, 12, v);
    EXPECT_TRUE(esito.ok) << fuori.toStdString() << ": " << esito.ErrorString.toStdString();
    return fuori;
}

// A new drawing, then the file read into it.
bool Leggi(Drawkel& d, const QString& file)
{
    d.NewDrawing();
    return ReadDXF(d, file).ok;
}

QString Rileggi(const QString& origine, const QTemporaryDir& cartella, int16_t v)
{
    Drawkel d;
    EXPECT_TRUE(Leggi(d, origine)) << origine.toStdString();
    return ScriviCome(d, cartella, origine, v);
}

QStringList Testi(const QJsonValue& entita, const char* chiave)
{
    QStringList out;
    for (const QJsonValue& e : entita.toArray())
        out << e.toObject()[QLatin1String(chiave)].toString();
    return out;
}

QStringList Maiuscole(QStringList nomi)
{
    for (QString& n : nomi)
        n = n.toUpper();
    return nomi;
}

std::string Dove(const QString& file) { return QFileInfo(file).fileName().toStdString(); }

// Why ezdxf did not load a file.
std::string Errore(const QJsonObject& e) { return e[QStringLiteral("error")].toString().toStdString(); }

// Every record of ENTITIES and BLOCKS that has an AcDbEntity part holds its
// space, layer, line type and colour there, between that marker and the
// next: where the reference puts them, and where other programs look.
TEST(DxfScambio, CommonGroupsStandInTheEntityPart)
{
    Drawkel d;
    CostruisciPianta(d);
    d.AddLineType(QStringLiteral("TRATTO"), 2);
    DrawkelEntity& carta = NuovaEntita(d, "LINE");
    carta.SetX1(100);
    carta.SetSpace(1);
    carta.SetLineType(QStringLiteral("TRATTO"));
    carta.SetColor(3);
    for (const int16_t v : {13, 14, 2000, 2004, 2007}) {
        const QStringList righe = Scrivi(d, v);
        int conEntita = 0;
        bool inCarta = false;
        for (const char* sezione : {"ENTITIES", "BLOCKS"})
            for (const QStringList& r : Record(Sezione(righe, QLatin1String(sezione)))) {
                const qsizetype entita = r.indexOf(QStringLiteral("AcDbEntity"));
                if (entita < 0)
                    continue;
                ++conEntita;
                qsizetype fine = entita + 1;
                while (fine + 1 < r.size() && r[fine].trimmed() != QLatin1String("100"))
                    fine += 2;
                for (qsizetype i = 0; i + 1 < r.size(); i += 2) {
                    const QString codice = r[i].trimmed();
                    if (codice == QLatin1String("67") || codice == QLatin1String("8") || codice == QLatin1String("6") ||
                        codice == QLatin1String("62")) {
                        EXPECT_TRUE(i > entita && i < fine) << v << " " << r[1].toStdString() << ": group "
                                                            << codice.toStdString() << " outside AcDbEntity";
                    }
                }
                if (r[1] == QLatin1String("LINE") && Valore(r, QStringLiteral(" 67")).trimmed() == QLatin1String("1")) {
                    EXPECT_EQ(Valore(r, QStringLiteral("  6")), QStringLiteral("TRATTO")) << v;
                    inCarta = true;
                }
            }
        EXPECT_GT(conEntita, 0) << v;
        EXPECT_TRUE(inCarta) << v;
    }
}

// A VIEWPORT stays in paper space: read from an R12 file, or read from a
// later one and changed (a plan rescaled at import), then written at 2000
// and 2007.
TEST(DxfScambio, ViewportsStayInPaperSpace)
{
    static QTemporaryDir proprio;
    const QString cad = Script("cad_dxf", proprio) + QStringLiteral("/piano_cad.dxf");
    QTemporaryDir cartella;
    QStringList percorsi;
    for (const int16_t v : {int16_t(2000), int16_t(2007)}) {
        percorsi << Rileggi(Originale("carta_r12"), cartella, v);
        Drawkel d;
        ASSERT_TRUE(Leggi(d, cad));
        for (int32_t i = 1; i <= d.Entities.Count(); ++i)
            d.ModifyEntity(i, 0, 0, 0, 0.01, 0.01, 100, 0);
        percorsi << ScriviCome(d, cartella, cad, v);
    }
    const QJsonObject esiti = ControlloEzdxf(percorsi);
    for (const QString& p : percorsi) {
        const QJsonObject e = esiti[p].toObject();
        ASSERT_TRUE(e[QStringLiteral("loaded")].toBool()) << Dove(p) << " " << Errore(e);
        EXPECT_FALSE(Testi(e[QStringLiteral("entities")], "type").contains(QStringLiteral("VIEWPORT"))) << Dove(p);
        EXPECT_TRUE(Testi(e[QStringLiteral("paperspace")], "type").contains(QStringLiteral("VIEWPORT"))) << Dove(p);
        EXPECT_TRUE(e[QStringLiteral("audit_errors")].toArray().isEmpty()) << Dove(p);
    }
}

// Names and texts beyond Windows-1252 go out in the code page of the
// drawing they were read from (R12 of Japan, R2013 of China in UTF-8), the
// same in the layer table and in the entities, and read back as written; R12
// is written with handles.
TEST(DxfScambio, NamesInTheDrawingsCodePage)
{
    struct Caso {
        const char* nome;
        const char* pagina; // $DWGCODEPAGE of the R12 and 2000 copies
    };
    const Caso casi[] = {{"giappone_r12", "ANSI_932"}, {"cina_2013", "ANSI_936"}};
    QTemporaryDir cartella;
    QStringList percorsi;
    for (const Caso& caso : casi) {
        percorsi << Originale(caso.nome);
        for (const int16_t v : kVersioni)
            percorsi << Rileggi(Originale(caso.nome), cartella, v);
    }
    const QJsonObject esiti = ControlloEzdxf(percorsi);
    for (const Caso& caso : casi) {
        const QJsonObject originale = esiti[Originale(caso.nome)].toObject();
        ASSERT_TRUE(originale[QStringLiteral("loaded")].toBool()) << caso.nome;
        for (const int16_t v : kVersioni) {
            const QString p = Scritto(cartella, Originale(caso.nome), v);
            const QJsonObject e = esiti[p].toObject();
            ASSERT_TRUE(e[QStringLiteral("loaded")].toBool()) << Dove(p) << " " << Errore(e);
            EXPECT_TRUE(e[QStringLiteral("audit_errors")].toArray().isEmpty()) << Dove(p);
            QStringList strati;
            for (const QJsonValue& s : e[QStringLiteral("layers")].toArray())
                strati << s.toString();
            QStringList attesi;
            for (const QJsonValue& s : originale[QStringLiteral("layers")].toArray())
                attesi << s.toString().toUpper();
            EXPECT_EQ(strati, attesi) << Dove(p);
            EXPECT_EQ(Testi(e[QStringLiteral("entities")], "layer"),
                      Maiuscole(Testi(originale[QStringLiteral("entities")], "layer")))
                << Dove(p);
            EXPECT_EQ(Testi(e[QStringLiteral("entities")], "text"),
                      Testi(originale[QStringLiteral("entities")], "text"))
                << Dove(p);
            if (v < 2007) {
                EXPECT_EQ(e[QStringLiteral("codepage")].toString(), QLatin1String(caso.pagina)) << Dove(p);
            }
            EXPECT_GT(e[QStringLiteral("handles")].toInt(), 0) << Dove(p);
            EXPECT_TRUE(e[QStringLiteral("duplicates")].toArray().isEmpty()) << Dove(p);

            // Read back by this program as written.
            Drawkel letto;
            ASSERT_TRUE(Leggi(letto, p)) << Dove(p);
            QStringList nostri;
            for (int32_t i = 1; i <= letto.Layers.Count(); ++i)
                nostri << letto.Layers.Item(i)->LayerName();
            for (const QString& s : attesi)
                EXPECT_TRUE(nostri.contains(s)) << Dove(p) << " " << s.toStdString();
            if (v == 12) {
                QFile f(p);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(Variabile(Righe(f.readAll()), QStringLiteral("$HANDLING")).trimmed(), QStringLiteral("1"));
            }
        }
    }
}

// The copy a project carries (R14 in Windows-1252, read back by this
// program only) keeps the names it cannot spell in that page as \U+XXXX
// and reads them back as they were.
TEST(DxfScambio, TheProjectsCopyKeepsNamesBeyondItsPage)
{
    for (const char* nome : {"giappone_r12", "cina_2013"}) {
        Drawkel d;
        ASSERT_TRUE(Leggi(d, Originale(nome))) << nome;
        QByteArray bytes;
        ASSERT_TRUE(WriteDXFStream(
                        d,
                        [&](std::string_view pezzo) {
                            bytes.append(pezzo.data(), qsizetype(pezzo.size()));
                            return true;
                        },
                        false, 6, 14, true)
                        .ok);
        Drawkel letto;
        letto.NewDrawing();
        ASSERT_TRUE(ReadDXFText(letto, DxfDecodifica(std::string_view(bytes.constData(), size_t(bytes.size())),
                                                     DxfCodifica::Windows1252))
                        .ok)
            << nome;
        ASSERT_EQ(letto.Layers.Count(), d.Layers.Count()) << nome;
        for (int32_t i = 1; i <= d.Layers.Count(); ++i)
            EXPECT_TRUE(letto.LayerExists(d.Layers.Item(i)->LayerName())) << nome;
        ASSERT_EQ(letto.Entities.Count(), d.Entities.Count()) << nome;
        for (int32_t i = 1; i <= d.Entities.Count(); ++i) {
            EXPECT_EQ(letto.Entities.Item(i)->LayerName(), d.Entities.Item(i)->LayerName()) << nome;
            EXPECT_EQ(letto.Entities.Item(i)->Text(), d.Entities.Item(i)->Text()) << nome;
        }
    }
}

// R12 has no XLINE nor RAY: they are left out, in model space and in
// blocks, and counted as the export counts what a version cannot hold; the
// dump prints the count. At 2000 they are written.
TEST(DxfScambio, R12LeavesOutTheLinesItLacks)
{
    Drawkel d;
    ASSERT_TRUE(Leggi(d, Originale("linee_infinite")));
    EXPECT_EQ(DxfEntitaOmesse(d, 12), 3);
    EXPECT_EQ(DxfEntitaOmesse(d, 2000), 0);
    QTemporaryDir cartella;
    QStringList percorsi;
    for (const int16_t v : {int16_t(12), int16_t(2000)}) {
        const QString fuori = Scritto(cartella, Originale("linee_infinite"), v);
        const UscitaDump u = EseguiDump({QStringLiteral("dxf"), Originale("linee_infinite"), QStringLiteral("--write"),
                                         fuori, QStringLiteral("--version"), QString::number(v)});
        ASSERT_EQ(u.codice, 0) << u.errore.toStdString();
        EXPECT_EQ(u.json[QStringLiteral("omitted")].toInt(), v == 12 ? 3 : 0) << v;
        percorsi << fuori;
    }
    const QJsonObject esiti = ControlloEzdxf(percorsi);
    for (const QString& p : percorsi) {
        const QJsonObject e = esiti[p].toObject();
        ASSERT_TRUE(e[QStringLiteral("loaded")].toBool()) << Dove(p);
        EXPECT_TRUE(e[QStringLiteral("audit_errors")].toArray().isEmpty()) << Dove(p);
        const bool r12 = p == percorsi.first();
        const QStringList modello = Testi(e[QStringLiteral("entities")], "type");
        const QStringList blocco =
            Testi(e[QStringLiteral("block_entities")].toObject()[QStringLiteral("ASSI")], "type");
        EXPECT_EQ(modello, r12 ? QStringList({"LINE", "INSERT"}) : QStringList({"LINE", "XLINE", "RAY", "INSERT"}))
            << Dove(p);
        EXPECT_EQ(blocco, r12 ? QStringList({"LINE"}) : QStringList({"XLINE", "LINE"})) << Dove(p);
    }
}

// Every text style is written, with the name it was read with, so that the
// texts naming one find it.
TEST(DxfScambio, TextStylesKeptWithTheirNames)
{
    QTemporaryDir cartella;
    QStringList percorsi{Originale("stili")};
    for (const int16_t v : kVersioni)
        percorsi << Rileggi(Originale("stili"), cartella, v);
    const QJsonObject esiti = ControlloEzdxf(percorsi);
    const QJsonObject originale = esiti[Originale("stili")].toObject();
    QStringList attesi;
    for (const QJsonValue& s : originale[QStringLiteral("styles")].toArray())
        attesi << s.toString();
    ASSERT_EQ(attesi.size(), 7); // Standard and the six of the drawing
    for (const QString& p : percorsi.mid(1)) {
        const QJsonObject e = esiti[p].toObject();
        ASSERT_TRUE(e[QStringLiteral("loaded")].toBool()) << Dove(p);
        EXPECT_TRUE(e[QStringLiteral("audit_errors")].toArray().isEmpty()) << Dove(p);
        QStringList stili;
        for (const QJsonValue& s : e[QStringLiteral("styles")].toArray())
            stili << s.toString();
        for (const QString& s : attesi)
            EXPECT_TRUE(s == QLatin1String("Standard") ? stili.contains(s, Qt::CaseInsensitive) : stili.contains(s))
                << Dove(p) << " " << s.toStdString();
        for (const QString& s : Testi(e[QStringLiteral("entities")], "style")) {
            if (!s.isEmpty()) {
                EXPECT_TRUE(stili.contains(s)) << Dove(p) << " " << s.toStdString();
            }
        }
        Drawkel letto;
        ASSERT_TRUE(Leggi(letto, p)) << Dove(p);
        QStringList nostri;
        for (int32_t i = 1; i <= letto.Styles.Count(); ++i)
            nostri << letto.Styles.Item(i)->StyleName();
        for (const QString& s : attesi) {
            if (s != QLatin1String("Standard")) {
                EXPECT_TRUE(nostri.contains(s)) << Dove(p) << " " << s.toStdString();
            }
        }
    }
}

// A HATCH and a LEADER read without their subclass markers, as some
// programs write them in R12, are written at 2000 and 2007 with the markers
// their kind needs; R12 has neither and counts them.
TEST(DxfScambio, KindsReadWithoutMarkersGetThem)
{
    Drawkel d;
    ASSERT_TRUE(Leggi(d, Originale("dialetto_r12")));
    EXPECT_EQ(DxfEntitaOmesse(d, 12), 2);
    EXPECT_EQ(DxfEntitaOmesse(d, 2000), 0);
    EXPECT_EQ(DxfEntitaOmesse(d, 2007), 0);
    QTemporaryDir cartella;
    QStringList percorsi;
    for (const int16_t v : {int16_t(2000), int16_t(2007)})
        percorsi << ScriviCome(d, cartella, Originale("dialetto_r12"), v);
    const UscitaDump u =
        EseguiDump({QStringLiteral("dxf"), Originale("dialetto_r12"), QStringLiteral("--write"),
                    cartella.filePath(QStringLiteral("r12.dxf")), QStringLiteral("--version"), QStringLiteral("12")});
    ASSERT_EQ(u.codice, 0) << u.errore.toStdString();
    EXPECT_EQ(u.json[QStringLiteral("omitted")].toInt(), 2);

    const QJsonObject esiti = ControlloEzdxf(percorsi);
    for (const QString& p : percorsi) {
        const QJsonObject e = esiti[p].toObject();
        ASSERT_TRUE(e[QStringLiteral("loaded")].toBool()) << Dove(p) << " " << Errore(e);
        EXPECT_TRUE(e[QStringLiteral("audit_errors")].toArray().isEmpty()) << Dove(p);
        const QJsonArray entita = e[QStringLiteral("entities")].toArray();
        ASSERT_EQ(Testi(entita, "type"), QStringList({"LINE", "HATCH", "LEADER"})) << Dove(p);
        const QJsonObject tratteggio = entita[1].toObject();
        EXPECT_EQ(tratteggio[QStringLiteral("layer")].toString(), QStringLiteral("TRATTEGGI")) << Dove(p);
        EXPECT_EQ(tratteggio[QStringLiteral("color")].toInt(), 3) << Dove(p);
        EXPECT_EQ(tratteggio[QStringLiteral("vertices")].toArray().size(), 4) << Dove(p);
        const QJsonObject freccia = entita[2].toObject();
        EXPECT_EQ(freccia[QStringLiteral("layer")].toString(), QStringLiteral("NOTE")) << Dove(p);
        EXPECT_EQ(freccia[QStringLiteral("vertices")].toArray().size(), 3) << Dove(p);
    }
}

// The DXF files the ezdxf scripts of these tests make, and those of
// tests/data/dxf, written at R12, 2000 and 2007: ezdxf reads every copy of
// a file it reads, with no more audit errors than the original, no VIEWPORT
// leaves paper space, no R12 copy holds an XLINE or a RAY, and from 2000
// every paper-space layout is there with its name, order and entities (R12
// has the first). (The hostile drawings, tens of thousands of nested
// blocks, exceed ezdxf's own audit.)
TEST(DxfScambio, EveryTestDrawingWrittenBackReadsAsTheOriginal)
{
    static QTemporaryDir propri[5];
    const QString cartelle[] = {Cartella(),
                                Cartella() + QStringLiteral("/bad"),
                                Script("cad_dxf", propri[0]),
                                Script("piante_dxf", propri[1]),
                                Script("note_dxf", propri[2]),
                                Script("resa_dxf", propri[3]),
                                Scambio(),
                                Script("salvataggio_dxf", propri[4]),
                                QStringLiteral(CALDAVIA_TEST_DATA "/dxf")};
    QTemporaryDir cartella;
    QStringList percorsi;
    QMap<QString, QStringList> copie;
    for (const QString& c : cartelle) {
        const QStringList nomi = QDir(c).entryList({QStringLiteral("*.dxf")}, QDir::Files, QDir::Name);
        for (const QString& nome : nomi) {
            const QString origine = c + QLatin1Char('/') + nome;
            Drawkel d;
            if (!Leggi(d, origine))
                continue;
            const QString base = QFileInfo(c).fileName() + QLatin1Char('_') + QFileInfo(nome).completeBaseName();
            percorsi << origine;
            for (const int16_t v : kVersioni) {
                const QString fuori =
                    cartella.filePath(base + QLatin1Char('_') + QString::number(v) + QStringLiteral(".dxf"));
                ASSERT_TRUE(WriteDXF(d, fuori, false, 12, v).ok) << fuori.toStdString();
                copie[origine] << fuori;
                percorsi << fuori;
            }
        }
    }
    ASSERT_FALSE(copie.isEmpty());
    const QJsonObject esiti = ControlloEzdxf(percorsi);
    const QStringList viste = {QStringLiteral("entities"), QStringLiteral("paperspace")};
    for (auto it = copie.cbegin(); it != copie.cend(); ++it) {
        const QJsonObject originale = esiti[it.key()].toObject();
        if (!originale[QStringLiteral("loaded")].toBool())
            continue;
        const qsizetype errori = originale[QStringLiteral("audit_errors")].toArray().size();
        const auto viewport = [](const QJsonObject& e, const char* dove) {
            return Testi(e[QLatin1String(dove)], "type").count(QStringLiteral("VIEWPORT"));
        };
        for (const QString& p : it.value()) {
            const std::string dove = Dove(it.key()) + " -> " + Dove(p);
            const QJsonObject e = esiti[p].toObject();
            ASSERT_TRUE(e[QStringLiteral("loaded")].toBool()) << dove << " " << Errore(e);
            EXPECT_LE(e[QStringLiteral("audit_errors")].toArray().size(), errori) << dove;
            EXPECT_EQ(viewport(e, "entities"), 0) << dove;
            EXPECT_EQ(viewport(e, "paperspace") > 0, viewport(originale, "paperspace") > 0) << dove;
            const QJsonArray layout = e[QStringLiteral("layouts")].toArray();
            const QJsonArray attesi = originale[QStringLiteral("layouts")].toArray();
            if (p.endsWith(QLatin1String("_12.dxf"))) {
                EXPECT_EQ(layout.size(), 1) << dove;
                EXPECT_EQ(layout[0].toObject()[QStringLiteral("types")], attesi[0].toObject()[QStringLiteral("types")])
                    << dove;
            } else {
                EXPECT_EQ(layout, attesi) << dove;
            }
            if (p.endsWith(QLatin1String("_12.dxf"))) {
                QStringList tipi =
                    Testi(e[QStringLiteral("entities")], "type") + Testi(e[QStringLiteral("paperspace")], "type");
                const QJsonObject blocchi = e[QStringLiteral("block_entities")].toObject();
                for (auto b = blocchi.begin(); b != blocchi.end(); ++b)
                    tipi += Testi(b.value(), "type");
                EXPECT_FALSE(tipi.contains(QStringLiteral("XLINE"))) << dove;
                EXPECT_FALSE(tipi.contains(QStringLiteral("RAY"))) << dove;
            }
        }
    }
}

} // namespace CALDAVIA_ID_SORGENTE
