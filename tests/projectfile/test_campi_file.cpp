// The project file against the field tables (core/ProgettoCampi.h): every
// field the reader reads is written in every variant that carries it and
// comes back as it was, and the document holds the elements the tables
// declare and no others.
#include "ambiente_prova.h"
#include "test_scrittura_prova.h"

#include "core/ProgettoCampi.h"
#include "core/ProgettoJson.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "calc/RisultatiCalcolo.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "platform/Xml.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/CampiDocumento.h"
#include "projectfile/Scrittura.h"
#include "projectfile/ScritturaQuirela.h"
#include "projectfile/SezioniLettura.h"
#include "support/contesto_progetto.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

using namespace caldavia;

namespace CALDAVIA_ID_SORGENTE {

// Walks a(f) and b(f) side by side: f(campo, field of a, the same field of
// b). Both walks visit the same table, so their fields come in the same order.
// The blank model of a new project.
std::unique_ptr<Progetto> Vuoto()
{
    DocumentoProgetto documento;
    NuovoProgettoSenzaAvviso(documento);
    return std::make_unique<Progetto>(documento.Aperto());
}

template <class A, class B, class F> void InParallelo(A&& a, B&& b, F&& f)
{
    std::vector<const void*> altri;
    b([&](const Campo&, const auto& x) { altri.push_back(&x); });
    size_t i = 0;
    a([&](const Campo& c, auto& x) {
        using T = std::remove_cvref_t<decltype(x)>;
        f(c, x, *static_cast<const T*>(altri[i++]));
    });
}

// Every field of a model its own value, different from the blank model's:
// numbers from a running counter (never 0, exact in binary), texts, fixed
// texts, pictures; the links name slot 2 of their list (1 where the blank
// names 2).
class Riempitore {
public:
    template <RecordModello R> void Record(R& r, const R& vuoto)
    {
        InParallelo([&](auto&& v) { Visita(r, v); }, [&](auto&& v) { Visita(vuoto, v); },
                    [&](const Campo& c, auto& x, const auto& y) { Valore(c, x, y); });
    }
    template <class G, class M> void Generali(G& g, M& m, const G& gv, const M& mv)
    {
        InParallelo([&](auto&& v) { VisitaGenerali(g, &m, v); }, [&](auto&& v) { VisitaGenerali(gv, &mv, v); },
                    [&](const Campo& c, auto& x, const auto& y) { Valore(c, x, y); });
    }

private:
    template <class T> void Valore(const Campo& c, T& x, const T& vuoto)
    {
        if (c.ripetizione)
            return;
        if constexpr (RecordModello<T>) {
            Record(x, vuoto);
        } else if constexpr (EArrayModello<T>) {
            for (size_t i = 1; i < x.size(); ++i)
                Valore(c, x[i], vuoto[i]);
        } else if constexpr (std::is_same_v<T, float>) {
            x = float(++n_ * 0.25 + 0.125);
        } else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>) {
            if (c.legame != Legame::Nessuno) {
                x = T(vuoto == 2 ? 1 : 2);
            } else {
                x = T(++n_ % 7 + 2);
                if (x == vuoto)
                    x = T(x + 1);
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            x = !vuoto;
        } else if constexpr (std::is_same_v<T, QByteArray>) {
            x = prova::Immagine(++n_);
        } else if constexpr (std::is_same_v<T, QString>) {
            if (std::strcmp(c.nome, "in_uso") == 0)
                x = QStringLiteral("S");
            else if (c.forma == Forma::CodiceOV)
                x = vuoto == QLatin1String("O") ? QStringLiteral("V") : QStringLiteral("O");
            else if (c.lunghezza > 0)
                do
                    x = TestoFisso(QString(QChar(u'A' + (++n_ % 26))).repeated(std::min(c.lunghezza, 2)), c.lunghezza);
                while (x == vuoto);
            else
                x = QStringLiteral("Testo %1 & <più>").arg(++n_);
        }
    }

    int n_ = 0;
};

// The project of the round trip: slots 1 and 2 of every list in use, every
// field filled. A few values follow the rules the reader applies to what it
// reads (a heated room's kind is 0, the fuel's index and heating values
// agree with its name, the climatic zone is a letter A to F); the structure
// types have both windows and every layer its own hatch, so that they are in
// the file.
void CostruisciPieno(Progetto& p)
{
    const auto vuoto = Vuoto();
    Riempitore r;
    r.Generali(p.DatiGenerali, static_cast<ModelloProgetto&>(p), vuoto->DatiGenerali,
               static_cast<const ModelloProgetto&>(*vuoto));
    for (size_t k = 1; k <= 2; ++k) {
        // The slot holds its blank record, in use, then a value in every field.
        const auto riempi = [&](auto& lista, auto& listaVuota) {
            if constexpr (requires { lista[k].in_uso; })
                lista[k].in_uso = listaVuota[k].in_uso = QStringLiteral("S");
            r.Record(lista[k], listaVuota[k]);
        };
        riempi(p.ZoneTermiche, vuoto->ZoneTermiche);
        riempi(p.RegolazioniZone, vuoto->RegolazioniZone);
        riempi(p.ZoneATemperaturaCostante, vuoto->ZoneATemperaturaCostante);
        riempi(p.ZoneNonRiscaldate, vuoto->ZoneNonRiscaldate);
        riempi(p.Locali, vuoto->Locali);
        riempi(p.Locali_tcost, vuoto->Locali_tcost);
        riempi(p.Locali_nr, vuoto->Locali_nr);
        riempi(p.StruttureDisperdenti, vuoto->StruttureDisperdenti);
        riempi(p.PontiTermiciDisperdenti, vuoto->PontiTermiciDisperdenti);
        riempi(p.StruttureEdilizieTipo, vuoto->StruttureEdilizieTipo);
        riempi(p.PontiTermiciTipo, vuoto->PontiTermiciTipo);
        riempi(p.elementi_rete, vuoto->elementi_rete);
        p.ImmaginiStruttureTipo[k] = prova::Immagine(500 + int(k));
        p.SchemiStruttureTipo[k] = prova::Immagine(510 + int(k));
        p.ImmaginiPontiTipo[k] = prova::Immagine(520 + int(k));

        p.Locali[k].tipo = 0;
        StrutturaEdiliziaTipo& tipo = p.StruttureEdilizieTipo[k];
        tipo.nserr = 1;
        for (size_t j = 1; j < tipo.Strati.size(); ++j)
            tipo.Strati[j].pattern = 1;
    }
    p.DatiGenerali.combustibile = QStringLiteral("Gasolio");
    p.DatiGenerali.TipoCombustibile = lettura::TipoCombustibileDaNome(p.DatiGenerali.combustibile);
    ImpostaPotereCalorifico(p, p.DatiGenerali.TipoCombustibile);
    p.DatiGenerali.DatiClimatici.zona_climatica = QStringLiteral("E");
}

// Every link of a model to slot 1 of its list (for the export, which merges
// the rooms into their zones: so the merged zones fill the lists from slot 1).
void LegamiAlPrimo(Progetto& p)
{
    const auto lega = [](auto& r, auto& self) -> void {
        Visita(r, [&](const Campo& c, auto& x) {
            using T = std::remove_cvref_t<decltype(x)>;
            if constexpr (std::is_same_v<T, int16_t>)
                if (c.legame != Legame::Nessuno)
                    x = 1;
            if constexpr (RecordModello<T>)
                self(x, self);
        });
    };
    VisitaElenchi(p, [&](const Elenco&, auto& lista, const auto&...) {
        for (size_t k = 1; k < lista.size(); ++k)
            lega(lista[k], lega);
    });
}

// What reading a file written from `p` in `varianti` gives: every field the
// file does not carry there (fields only read, fields the file does not hold,
// pictures of a plain XML file, values that only the writer writes) back to
// the blank model's, fixed texts as the reader fills them, and the reader's
// own rules: a loaded project never carries the "new installation" mark;
// zones without an emission kind or a regulation efficiency get the default
// ones; a file of Quirela Professional reads as one of an older version, so
// its glazed types take their transmittance from their windows.
void Atteso(Progetto& p, unsigned varianti)
{
    const auto vuoto = Vuoto();
    const auto azzera = [&](const Campo& c, auto& x, const auto& y) {
        using T = std::remove_cvref_t<decltype(x)>;
        if (c.ripetizione)
            return;
        if constexpr (!RecordModello<T> && !EArrayModello<T>) {
            const bool nelFile = c.file == NelFile::Si && c.presente
                                 && !(std::is_same_v<T, QByteArray> && (varianti & XmlSemplice));
            if (!nelFile && std::strcmp(c.nome, "in_uso") != 0)
                x = y;
            // A fixed text comes back filled with blanks, without what XML
            // cannot hold (the NUL of a record never filled in).
            if constexpr (std::is_same_v<T, QString>)
                if (c.lunghezza > 0)
                    x = TestoFisso(QString(x).remove(QChar(0)).trimmed(), c.lunghezza);
        }
    };
    const auto record = [&](auto& r, const auto& rv, auto& self) -> void {
        InParallelo([&](auto&& v) { Visita(r, v); }, [&](auto&& v) { Visita(rv, v); },
                    [&](const Campo& c, auto& x, const auto& y) {
                        using T = std::remove_cvref_t<decltype(x)>;
                        if constexpr (RecordModello<T>) {
                            if (!c.presente) {
                                x = y;
                                return;
                            }
                            self(x, y, self);
                        } else if constexpr (EArrayModello<T>) {
                            if constexpr (RecordModello<typename T::value_type>)
                                for (size_t i = 1; i < x.size(); ++i)
                                    self(x[i], y[i], self);
                        } else {
                            azzera(c, x, y);
                        }
                    });
    };
    InParallelo([&](auto&& v) { VisitaGenerali(p.DatiGenerali, &p, v); },
                [&](auto&& v) { VisitaGenerali(vuoto->DatiGenerali, &*vuoto, v); },
                [&](const Campo& c, auto& x, const auto& y) {
                    using T = std::remove_cvref_t<decltype(x)>;
                    if constexpr (RecordModello<T>)
                        record(x, y, record);
                    else if constexpr (!EArrayModello<T>)
                        azzera(c, x, y);
                });
    const auto elenco = [&](auto& lista, const auto& listaVuota) {
        for (size_t i = 1; i < lista.size(); ++i)
            if (InUso(lista[i].in_uso))
                record(lista[i], listaVuota[i], record);
    };
    elenco(p.ZoneTermiche, vuoto->ZoneTermiche);
    for (size_t i = 1; i < p.RegolazioniZone.size(); ++i)
        if (InUso(p.ZoneTermiche[i].in_uso))
            record(p.RegolazioniZone[i], vuoto->RegolazioniZone[i], record);
    elenco(p.ZoneATemperaturaCostante, vuoto->ZoneATemperaturaCostante);
    elenco(p.ZoneNonRiscaldate, vuoto->ZoneNonRiscaldate);
    elenco(p.Locali, vuoto->Locali);
    elenco(p.Locali_tcost, vuoto->Locali_tcost);
    elenco(p.Locali_nr, vuoto->Locali_nr);
    elenco(p.StruttureDisperdenti, vuoto->StruttureDisperdenti);
    elenco(p.PontiTermiciDisperdenti, vuoto->PontiTermiciDisperdenti);
    elenco(p.StruttureEdilizieTipo, vuoto->StruttureEdilizieTipo);
    elenco(p.PontiTermiciTipo, vuoto->PontiTermiciTipo);
    elenco(p.elementi_rete, vuoto->elementi_rete);
    p.SchemiStruttureTipo.fill(QByteArray()); // read from older files only
    if (varianti & XmlSemplice) {
        p.ImmaginiStruttureTipo.fill(QByteArray());
        p.ImmaginiPontiTipo.fill(QByteArray());
    }

    p.DatiGenerali.nuovo = QStringLiteral(" ");
    for (ZonaTermica& z : p.ZoneTermiche)
        if (InUso(z.in_uso)) {
            if (z.tipo_erogazione == 0)
                z.tipo_erogazione = 1;
            if (z.etac == 0)
                z.etac = -1;
        }
    if (varianti & Quirela) {
        p.VersioneFileProgetto = 0;
        lettura::MigraStruttureTipo(p);
    }
}

// The model as JSON, without what the header carries beside the tables.
QJsonObject Modello(const Progetto& p)
{
    QJsonObject json = ModelloInJson(p);
    for (const char* chiave : {"ProgrammaProgetto", "DataCreazioneProgetto", "TempoImpiegato"})
        json.remove(QString::fromLatin1(chiave));
    return json;
}

struct CasoVariante {
    const char* nome;
    unsigned varianti;
};
void PrintTo(const CasoVariante& c, std::ostream* os) { *os << c.nome; }

class CampiFile : public ::testing::TestWithParam<CasoVariante> {
protected:
    prova::DocumentoDiProva aperto_;
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    QTemporaryDir cartella_;

    void SetUp() override
    {
        prova::AmbienteNuovo();
        CostruisciPieno(aperto_.Aperto());
    }
    void TearDown() override { prova::AmbienteNuovo(); }

    // The project saved in the variant; the path of the file written.
    QString Salva(unsigned varianti)
    {
        CatturaMessaggi cattura;
        const QString percorso = cartella_.filePath(QStringLiteral("tabelle.") + QString::fromLatin1(GetParam().nome));
        const ContestoSalvataggio contesto = prova::SalvataggioDelProgramma();
        bool scritto = false;
        if (varianti & Quirela)
            scritto = EsportaProgettoQuirela(aperto_.Aperto(), percorso, contesto);
        else
            scritto = SalvaProgettoXML(aperto_.Documento(), percorso, contesto, varianti & ConGrafici,
                                       varianti & XmlSemplice);
        EXPECT_TRUE(scritto);
        return varianti & XmlSemplice ? PercorsoXmlSemplice(percorso) : percorso;
    }
};

// Every field of the model holds a value of its own, and what the reader
// reads of it comes back: a field the tables declare written and read but
// that the writer leaves out would come back blank.
TEST_P(CampiFile, EveryFieldTheReaderReadsComesBack)
{
    const unsigned varianti = GetParam().varianti;
    if (varianti & Quirela)
        LegamiAlPrimo(aperto_.Aperto());
    auto atteso = std::make_unique<Progetto>(aperto_.Aperto());
    if (varianti & Quirela)
        AccorpaLocaliInZone(*atteso); // the export writes the rooms merged into zones
    Atteso(*atteso, varianti);

    const QString percorso = Salva(varianti);
    CatturaMessaggi cattura;
    Stato().AperturaProgettoQuirela = (varianti & Quirela) != 0;
    ASSERT_EQ(CaricaProgetto(aperto_.Documento(), percorso, prova::AperturaDelProgramma()), EsitoApertura::Aperto);
    Stato().AperturaProgettoQuirela = false;
    EXPECT_EQ(prova::Differenze(Modello(aperto_.Aperto()), Modello(*atteso)), "");
}

// The fields of a record (nested records and arrays of records included)
// that the file carries and that hold the blank record's value.
template <RecordModello R> void Uguali(const R& r, const R& vuoto, const QString& tipo, QStringList& uguali)
{
    InParallelo([&](auto&& v) { Visita(r, v); }, [&](auto&& v) { Visita(vuoto, v); },
                [&](const Campo& c, const auto& x, const auto& y) {
                    using T = std::remove_cvref_t<decltype(x)>;
                    if constexpr (RecordModello<T>) {
                        Uguali(x, y, tipo + QLatin1Char('.') + c.Nome(), uguali);
                    } else if constexpr (EArrayModello<T>) {
                        if constexpr (RecordModello<typename T::value_type>)
                            for (size_t i = 1; i < x.size(); ++i)
                                Uguali(x[i], y[i], tipo + QLatin1Char('.') + c.Nome(), uguali);
                    } else if (c.file == NelFile::Si && std::strcmp(c.nome, "in_uso") != 0 && x == y) {
                        uguali << tipo + QLatin1Char('.') + c.Nome();
                    }
                });
}

// The model of the round trip holds a value of its own in every field the
// file carries: only a heated room's kind keeps the blank's 0.
TEST(CampiFilePieno, TheRoundTripCoversEveryField)
{
    prova::DocumentoDiProva aperto;
    CostruisciPieno(aperto.Aperto());
    const auto vuotoProprio = Vuoto();
    const Progetto& vuoto = *vuotoProprio;
    const Progetto& p = aperto.Aperto();
    QStringList uguali;
    InParallelo([&](auto&& v) { VisitaGenerali(p.DatiGenerali, &p, v); },
                [&](auto&& v) { VisitaGenerali(vuoto.DatiGenerali, &vuoto, v); },
                [&](const Campo& c, const auto& x, const auto& y) {
                    using T = std::remove_cvref_t<decltype(x)>;
                    if constexpr (RecordModello<T>)
                        Uguali(x, y, c.Nome(), uguali);
                    else if constexpr (!EArrayModello<T>)
                        if (c.file == NelFile::Si && x == y)
                            uguali << c.Nome();
                });
    VisitaElenchi(p, [&](const Elenco& e, const auto& lista, const auto&...) {
        VisitaElenchi(vuoto, [&](const Elenco&, const auto& listaVuota, const auto&...) {
            if constexpr (std::is_same_v<decltype(lista), decltype(listaVuota)>)
                for (size_t k = 1; k <= 2; ++k)
                    Uguali(lista[k], listaVuota[k], QString::fromLatin1(e.voce), uguali);
        });
    });
    for (size_t k = 1; k <= 2; ++k)
        Uguali(p.RegolazioniZone[k], vuoto.RegolazioniZone[k], QStringLiteral("RegolazioneZona"), uguali);
    EXPECT_EQ(uguali, (QStringList{QStringLiteral("Locale.tipo"), QStringLiteral("Locale.tipo")}));
}

INSTANTIATE_TEST_SUITE_P(Varianti, CampiFile,
                         ::testing::Values(CasoVariante{"fvn", 0}, CasoVariante{"grafici", ConGrafici},
                                           CasoVariante{"xml", XmlSemplice}, CasoVariante{"qrl", Quirela}),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---- the document against the tables --------------------------------------

std::set<std::string> NomiFigli(const pugi::xml_node& nodo)
{
    std::set<std::string> nomi;
    for (pugi::xml_node f = nodo.first_child(); f; f = f.next_sibling())
        if (f.type() == pugi::node_element)
            nomi.insert(f.name());
    return nomi;
}

std::string Mese(const char* radice, int m)
{
    char nome[64];
    std::snprintf(nome, sizeof nome, "%s%02d", radice, m);
    return nome;
}

// Checks the element of a record: it holds an element for every field the
// tables write there (fields of flat records and of the records written
// with it included, and `altri`), and no other; the elements of its fields
// are checked in turn.
class ControlloDocumento {
public:
    explicit ControlloDocumento(unsigned varianti) : varianti_(varianti) {}

    template <class Nomi> void Elemento(const pugi::xml_node& nodo, const std::set<std::string>& altri, Nomi&& nomi)
    {
        ASSERT_TRUE(nodo) << percorso_;
        std::set<std::string> attesi = altri;
        nomi(nodo, attesi);
        const std::set<std::string> trovati = NomiFigli(nodo);
        for (const std::string& n : attesi)
            EXPECT_TRUE(trovati.count(n)) << percorso_ << nodo.name() << ": " << n << " written by the tables, not in the file";
        for (const std::string& n : trovati)
            EXPECT_TRUE(attesi.count(n)) << percorso_ << nodo.name() << ": " << n << " in the file, not in the tables";
    }

    template <RecordModello R> void Record(const R& r, const pugi::xml_node& nodo, const std::set<std::string>& altri = {})
    {
        Elemento(nodo, altri, [&](const pugi::xml_node& n, std::set<std::string>& attesi) { Nomi(r, n, attesi); });
    }

    // The names of the elements the fields of r write into `nodo`.
    template <RecordModello R> void Nomi(const R& r, const pugi::xml_node& nodo, std::set<std::string>& attesi)
    {
        Visita(r, [&](const Campo& c, const auto& x) {
            using T = std::remove_cvref_t<decltype(x)>;
            if (!c.Scritto() || (std::is_same_v<T, QByteArray> && (varianti_ & XmlSemplice)))
                return;
            if constexpr (RecordModello<T>) {
                if (c.assetto == Assetto::Piatta) {
                    Nomi(x, nodo, attesi);
                } else {
                    attesi.insert(c.nome);
                    Record(x, nodo.child(c.nome));
                }
            } else if constexpr (EArrayModello<T>) {
                Tabella(r, c, x, nodo, attesi);
            } else {
                attesi.insert(c.nome);
            }
        });
    }

private:
    template <RecordModello R, class A>
    void Tabella(const R& r, const Campo& c, const A& a, const pugi::xml_node& nodo, std::set<std::string>& attesi)
    {
        switch (c.assetto) {
        case Assetto::MesiPiatti:
            for (int m = 1; m <= 12; ++m)
                attesi.insert(Mese(c.nome, m));
            return;
        case Assetto::Mesi:
        case Assetto::TipiMesi:
        case Assetto::TipiOre: {
            attesi.insert(c.nome);
            const size_t quanti = c.assetto == Assetto::Mesi ? 12 : c.assetto == Assetto::TipiMesi ? 84 : 150;
            EXPECT_EQ(NomiFigli(nodo.child(c.nome)).size(), quanti) << c.nome;
            return;
        }
        case Assetto::Voci:
            attesi.insert(c.nome);
            if constexpr (RecordModello<typename A::value_type>) {
                const pugi::xml_node elenco = nodo.child(c.nome);
                int voci = 0;
                for (pugi::xml_node v = elenco.child(c.voce); v; v = v.next_sibling(c.voce))
                    ++voci;
                int attese = 0;
                for (size_t k = 1; k < a.size(); ++k)
                    attese += c.quante >= 0 ? int(k) <= c.quante : NelFileVoce(a[k]);
                EXPECT_EQ(voci, attese) << c.nome;
                // The first item: the record's fields and those of the arrays written with it.
                Elemento(elenco.child(c.voce), {}, [&](const pugi::xml_node& n, std::set<std::string>& nomi) {
                    Nomi(a[1], n, nomi);
                    bool dopo = false;
                    Visita(r, [&](const Campo& altro, const auto& valore) {
                        using B = std::remove_cvref_t<decltype(valore)>;
                        if constexpr (EArrayModello<B>) {
                            if constexpr (RecordModello<typename B::value_type>) {
                                if (static_cast<const void*>(&valore) == static_cast<const void*>(&a)) {
                                    dopo = true;
                                    return;
                                }
                                if (dopo && altro.assetto == Assetto::Insieme) {
                                    Nomi(valore[1], n, nomi);
                                    return;
                                }
                            }
                        }
                        dopo = false;
                    });
                });
            }
            return;
        default:
            return;
        }
    }

    unsigned varianti_;
    std::string percorso_;
};

// The document a save writes holds, element by element, what the tables
// declare written there and nothing else: a field added to a table but left
// out by the writer, or an element the writer writes outside the tables,
// fails here.
TEST_P(CampiFile, TheDocumentHoldsTheTablesElements)
{
    const unsigned varianti = GetParam().varianti;
    if (varianti & Quirela)
        LegamiAlPrimo(aperto_.Aperto());
    auto scritto = std::make_unique<Progetto>(aperto_.Aperto());
    if (varianti & Quirela)
        AccorpaLocaliInZone(*scritto);
    QFile file(Salva(varianti));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    pugi::xml_document documento;
    ASSERT_TRUE(CaricaXmlDaTesto(documento, file.readAll()));
    const pugi::xml_node radice = documento.document_element();
    const Progetto& p = *scritto;
    ControlloDocumento controllo(varianti);

    // The root: the header, the model's values, its lists' sections, and the
    // document's own parts (options, results, charts).
    std::set<std::string> altri;
    for (const CampoIntestazione& c : CampiIntestazione)
        altri.insert(c.nome);
    VisitaElenchi(p, [&](const Elenco& e, const auto&, const auto&...) { altri.insert(e.sezione); });
    altri.insert("Opzioni");
    if (radice.child("DatiCalcolati"))
        for (const SezioneFileRisultati& s : SezioniFileRisultati)
            if (s.madre == SezioneRisultati::Nessuna)
                altri.insert(s.nome);
    if (varianti & ConGrafici)
        altri.insert("Grafici");
    controllo.Elemento(radice, altri, [&](const pugi::xml_node& n, std::set<std::string>& attesi) {
        VisitaGenerali(p.DatiGenerali, &p, [&](const Campo& c, const auto& x) {
            using T = std::remove_cvref_t<decltype(x)>;
            if (!c.Scritto() || (std::is_same_v<T, QByteArray> && (varianti & XmlSemplice)))
                return;
            attesi.insert(c.nome);
            if constexpr (RecordModello<T>)
                controllo.Record(x, n.child(c.nome));
        });
    });

    // Each list: its section holds an item per record in use, each with its
    // number, its fields and what the model keeps beside it.
    VisitaElenchi(p, [&](const Elenco& e, const auto& lista, const auto&... compagni) {
        const pugi::xml_node sezione = radice.child(e.sezione);
        ASSERT_TRUE(sezione) << e.sezione;
        pugi::xml_node voce = sezione.child(e.voce);
        for (size_t k = 1; k < lista.size(); ++k) {
            if (!InUso(lista[k].in_uso))
                continue;
            controllo.Elemento(voce, {NomeNumero}, [&](const pugi::xml_node& n, std::set<std::string>& attesi) {
                controllo.Nomi(lista[k], n, attesi);
                (
                    [&](const auto& compagno) {
                        using V = std::remove_cvref_t<decltype(compagno.valori[k])>;
                        if constexpr (RecordModello<V>)
                            controllo.Nomi(compagno.valori[k], n, attesi);
                        else if (compagno.campo.Scritto() && !(varianti & XmlSemplice))
                            attesi.insert(compagno.campo.nome);
                    }(compagni),
                    ...);
            });
            voce = voce.next_sibling(e.voce);
        }
        EXPECT_FALSE(voce) << e.voce << ": more items than records in use";
    });
}

} // namespace CALDAVIA_ID_SORGENTE
