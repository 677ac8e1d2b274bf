/*
 * Writes the calculated results as XML by walking the registry's tables. A section's row gives its
 * element name, its parent and its layout, and the layout decides whether values go out per zone,
 * per room or for the whole building, with child sections reached by recursion. Each value's entry
 * holds a variant that says where the number lies, and the type found there picks the format. The
 * document's results step runs the calculation first and then writes the root sections; the
 * single-section functions write what the project already holds.
 */
#include "projectfile/ScritturaRisultati.h"

#include "calc/Calcolo.h"
#include "calc/RisultatiCalcolo.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/ProgettoCampi.h"
#include "platform/Date.h"
#include "platform/TestoNumeri.h"

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

namespace caldavia {

namespace {

// The sections of the results, and their values, from the registry
// (calc/RisultatiCalcolo.h): each section in its layout.
class ScrittoreRisultati {
public:
    // The project and the XML writer are kept by reference and must outlive this object. The
    // calculation parameters are taken from the settings once, here, so a later change of settings
    // does not reach a writer already built.
    ScrittoreRisultati(const Progetto& p, ScrittoreXml& x) : p_(p), x_(x), parametri_(ParametriCalcoloDa(Impostazioni()))
    {
    }

    void Sezione(SezioneRisultati sezione)
    {
        const SezioneFileRisultati& s = Descrizione(sezione);
        // A section without a name opens no element, so its content lands directly in the element
        // that is open; the same test guards the closing below.
        if (s.nome)
            x_.Apri(s.nome);
        switch (s.impaginazione) {
        case Impaginazione::PerZona:
        case Impaginazione::BloccoZone: {
            int n = 0;
            for (int z = 1; z <= MaxZone; ++z) {
                if (!InUso(p_.ZoneTermiche[size_t(z)].in_uso))
                    continue;
                ++n;
                // With zones 1 and 3 in use, PerZona numbers the items 1 and 2 while BloccoZone
                // numbers them 1 and 3. The values are read from slot z in both cases.
                Voce(s, s.impaginazione == Impaginazione::BloccoZone ? z : n, z);
            }
            break;
        }
        case Impaginazione::PerLocale: {
            int n = 0;
            // Rooms are numbered without gaps through n, while k remains the slot their values are
            // read from.
            for (int k = 1; k <= MaxLocali; ++k)
                if (InUso(p_.Locali[size_t(k)].in_uso))
                    Voce(s, ++n, k);
            break;
        }
        case Impaginazione::InFila:
        case Impaginazione::Intrecciata:
            // Child sections come before the section's own values, in table order. The parent
            // links must form a tree, because a cycle would recurse without end.
            for (const SezioneFileRisultati& figlia : SezioniFileRisultati)
                if (figlia.madre == sezione)
                    Sezione(figlia.sezione);
            Valori(s);
            break;
        }
        if (s.nome)
            x_.Chiudi();
    }

private:
    static const SezioneFileRisultati& Descrizione(SezioneRisultati sezione)
    {
        for (const SezioneFileRisultati& s : SezioniFileRisultati)
            if (s.sezione == sezione)
                return s;
        // A section that has no row in the table gets the description of the first row.
        return SezioniFileRisultati[0];
    }

    // Every value of the registry placed in section s, in the registry's
    // order, with its element's name.
    template <class F> void Posti(SezioneRisultati s, F&& f)
    {
        using Posto = std::pair<const VoceRisultato*, QByteArrayView>;
        // Built at the first call and then kept. As a static of a template, there is one copy for
        // each type of callable passed. The lists hold pointers into the registry, so its entries
        // must stay at their addresses.
        static const auto posti = [] {
            // Sized by the enumerator Locale12831: a section used as an index here must not come
            // after it in the enumeration.
            std::array<std::vector<Posto>, size_t(SezioneRisultati::Locale12831) + 1> p;
            // One value may be placed in several sections; a place's own name, when given,
            // replaces the value's general name there.
            for (const VoceRisultato& v : VociRisultati())
                for (const PostoFile& posto : v.file)
                    if (posto.sezione != SezioneRisultati::Nessuna)
                        p[size_t(posto.sezione)].emplace_back(&v, QByteArrayView(posto.nome ? posto.nome : v.nome));
            return p;
        }();
        for (const auto& [voce, nome] : posti[size_t(s)])
            f(*voce, nome);
    }

    void Numero(QByteArrayView nome, float v) { x_.ElementoAscii(nome, TestoFloatBreve(v).toLatin1()); }
    void Intero(QByteArrayView nome, qint64 v) { x_.ElementoAscii(nome, QByteArray::number(v)); }

    // stem + the month through "00".
    static QByteArrayView Mese(char (&buffer)[64], QByteArrayView radice, int m)
    {
        // The view need not end in a null character, hence the explicit length. The result points
        // into the caller's buffer and lasts until that is reused. With its two digits and the
        // terminator, a stem may have at most 61 characters; month 3 adds "03".
        const int n = std::snprintf(buffer, sizeof buffer, "%.*s%02d", int(radice.size()), radice.data(), m);
        return QByteArrayView(buffer, n);
    }
    template <class A> void Mesi(QByteArrayView radice, const A& valori)
    {
        char nome[64];
        // Slots 1 to 12 hold the months. The element type decides at compile time between whole
        // numbers and floats.
        for (int m = 1; m <= 12; ++m) {
            if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(valori[1])>>)
                Intero(Mese(nome, radice, m), valori[size_t(m)]);
            else
                Numero(Mese(nome, radice, m), valori[size_t(m)]);
        }
    }

    // The building's values of a section: in turn, or the single values,
    // then the monthly series month by month, then the day counts.
    void Valori(const SezioneFileRisultati& s)
    {
        if (s.impaginazione == Impaginazione::InFila) {
            Posti(s.sezione, [&](const VoceRisultato& v, QByteArrayView nome) { Edificio(v, nome); });
            return;
        }
        // The other layout takes several passes over the same list, each picking one kind of
        // value, so registry order holds within a pass and not across them.
        Posti(s.sezione, [&](const VoceRisultato& v, QByteArrayView nome) {
            if (const auto* m = std::get_if<InRisultati<float>>(&v.dato))
                Numero(nome, p_.*(*m));
        });
        char testo[64];
        // The month is the outer loop: two series A and B go out as A01, B01, A02, B02 and so on.
        for (int mese = 1; mese <= 12; ++mese)
            Posti(s.sezione, [&](const VoceRisultato& v, QByteArrayView nome) {
                if (const auto* m = std::get_if<InRisultati<ValoriMensili>>(&v.dato))
                    Numero(Mese(testo, nome, mese), (p_.*(*m))[size_t(mese)]);
            });
        // Day counts are not interleaved: each series writes its twelve months in a run, whether
        // it lies in the results or behind a pointer.
        Posti(s.sezione, [&](const VoceRisultato& v, QByteArrayView nome) {
            if (const auto* m = std::get_if<InRisultati<MesiInteri>>(&v.dato))
                Mesi(nome, p_.*(*m));
            else if (const auto* c = std::get_if<const MesiInteri*>(&v.delFile))
                Mesi(nome, **c);
        });
    }

    // One value of the building.
    void Edificio(const VoceRisultato& v, QByteArrayView nome)
    {
        // The results are tried before the sources used just for the file, so an entry that has
        // both is written from the results. An invalid date is written as DataZero(), and an entry
        // matching no branch writes nothing.
        if (const auto* m = std::get_if<InRisultati<float>>(&v.dato))
            Numero(nome, p_.*(*m));
        else if (const auto* m = std::get_if<InRisultati<ValoriMensili>>(&v.dato))
            Mesi(nome, p_.*(*m));
        else if (const auto* m = std::get_if<InRisultati<MesiInteri>>(&v.dato))
            Mesi(nome, p_.*(*m));
        else if (const auto* m = std::get_if<InRisultati<QDate>>(&v.dato))
            x_.Elemento(nome, TestoData((p_.*(*m)).isValid() ? p_.*(*m) : DataZero()));
        else if (const auto* m = std::get_if<float ModelloProgetto::*>(&v.delFile))
            Numero(nome, p_.*(*m));
        else if (const auto* t = std::get_if<TestoDelFile>(&v.delFile))
            x_.Elemento(nome, (*t)(p_, parametri_).trimmed());
        else if (const auto* c = std::get_if<const MesiInteri*>(&v.delFile))
            Mesi(nome, **c);
    }

    // An item of a zone or of a room: its number, then its values.
    void Voce(const SezioneFileRisultati& s, int numero, int slot)
    {
        x_.Apri(s.voce);
        // The number shown may differ from the slot, which is what indexes the arrays below.
        Intero(NomeNumero, numero);
        const size_t k = size_t(slot);
        char testo[64];
        Posti(s.sezione, [&](const VoceRisultato& v, QByteArrayView nome) {
            // In a zone block every value is spread over twelve elements, even one that has no
            // months of its own.
            if (s.impaginazione == Impaginazione::BloccoZone) {
                for (int m = 1; m <= 12; ++m)
                    BloccoMese(v, Mese(testo, nome, m), m, slot);
            } else if (const auto* m = std::get_if<InRisultati<ValoriZona>>(&v.dato)) {
                Numero(nome, (p_.*(*m))[k]);
            } else if (const auto* m = std::get_if<InRisultati<ValoriLocale>>(&v.dato)) {
                Numero(nome, (p_.*(*m))[k]);
            } else if (const auto* m = std::get_if<InRisultati<MeseZona>>(&v.dato)) {
                // Here the month is the first index and the zone the second; the component table
                // below has the zone first.
                for (int mese = 1; mese <= 12; ++mese)
                    Numero(Mese(testo, nome, mese), (p_.*(*m))[size_t(mese)][k]);
            } else if (const auto* m = std::get_if<InRisultati<ZonaComponenti>>(&v.dato)) {
                // Both ends are included, and the enumerators between them index NomiComponenti,
                // which gives the suffix after the underscore.
                for (size_t c = CompTrasp; c <= CompPontiTermici; ++c) {
                    const int n = std::snprintf(testo, sizeof testo, "%.*s_%s", int(nome.size()), nome.data(),
                                                NomiComponenti[c]);
                    Numero(QByteArrayView(testo, n), (p_.*(*m))[k][c]);
                }
            } else if (const auto* f = std::get_if<float ZonaTermica::*>(&v.delFile)) {
                Numero(nome, p_.ZoneTermiche[k].*(*f));
            }
        });
        x_.Chiudi();
    }

    // Month m of a zone's block.
    void BloccoMese(const VoceRisultato& v, QByteArrayView nome, int m, int z)
    {
        // A zone value without months repeats the same number twelve times, and a monthly value of
        // the building repeats in each zone's block.
        if (const auto* d = std::get_if<InRisultati<ValoriZona>>(&v.dato))
            Numero(nome, (p_.*(*d))[size_t(z)]);
        else if (const auto* d = std::get_if<InRisultati<MeseZona>>(&v.dato))
            Numero(nome, (p_.*(*d))[size_t(m)][size_t(z)]);
        else if (const auto* d = std::get_if<InRisultati<ValoriMensili>>(&v.dato))
            Numero(nome, (p_.*(*d))[size_t(m)]);
        else if (const auto* f = std::get_if<ZonaMeseDelFile>(&v.delFile)) {
            // With no value for the month the element is still written, empty, so the block keeps
            // its twelve elements.
            if (const std::optional<float> valore = (*f)(p_, m, z))
                Numero(nome, *valore);
            else
                x_.ElementoAscii(nome, {});
        }
    }

    const Progetto& p_;
    ScrittoreXml& x_;
    const ParametriCalcolo parametri_;
};

} // namespace

// Runs no calculation: this function and the two after it write the results as they stand in the
// project.
void SalvaXMLDatiCalcolati(const Progetto& p, ScrittoreXml& x)
{
    ScrittoreRisultati(p, x).Sezione(SezioneRisultati::DatiCalcolati);
}

void SalvaXMLDatiCalcolati11300(const Progetto& p, ScrittoreXml& x)
{
    ScrittoreRisultati(p, x).Sezione(SezioneRisultati::DatiCalcolati11300);
}

void SalvaXMLDatiCalcolati12831(const Progetto& p, ScrittoreXml& x)
{
    ScrittoreRisultati(p, x).Sezione(SezioneRisultati::DatiCalcolati12831);
}

void SalvaXMLSezioniRisultati(Progetto& p, AvvisiProgetto* avvisi, ScrittoreXml& x)
{
    // The menu command acts as the gate: when it is missing or disabled, nothing is calculated and
    // the document gets no results section.
    const VoceMenu* calcolo = Comandi().TrovaVoce(QStringLiteral("menu_fabbisogno"));
    if (!calcolo || !calcolo->Abilitata())
        return;
    // Fills the results inside p, which is why p is not const here, and must precede the writing
    // below.
    esegui_calcoli(p, Impostazioni(), ServiziCalcolo());
    if (avvisi)
        emit avvisi->risultatiCalcolati();
    // Every results section that stands in the root, in file order.
    ScrittoreRisultati scrittore(p, x);
    // Nested sections are skipped because Sezione reaches them through their parent; writing them
    // here too would put them in the file twice.
    for (const SezioneFileRisultati& s : SezioniFileRisultati)
        if (s.madre == SezioneRisultati::Nessuna)
            scrittore.Sezione(s.sezione);
}

} // namespace caldavia
