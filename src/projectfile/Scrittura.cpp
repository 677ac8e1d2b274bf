#include "projectfile/Scrittura.h"

#include "calc/Calcolo.h"
#include "core/BarraStato.h"
#include "core/CodiciSpazio.h"
#include "core/Comandi.h"
#include "core/ComandiFile.h"
#include "core/DocumentoProgetto.h"
#include "core/Immagini.h"
#include "core/Impostazioni.h"
#include "core/Notifiche.h"
#include "core/Progetto.h"
#include "core/ProgettoCampi.h"
#include "core/ProgettoModello.h"
#include "core/GeometriaEditor.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "platform/FileIntero.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"
#include "platform/Versione.h"
#include "platform/XmlScrittura.h"
#include "projectfile/CampiDocumento.h"
#include "projectfile/ScritturaDisegno.h"
#include "projectfile/ScritturaFile.h"
#include "projectfile/ScritturaOpzioni.h"
#include "projectfile/ScritturaRisultati.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdio>

namespace caldavia {

namespace {

// ---- value forms ---------------------------------------------------------

// Plain text: the stored text without the blanks (U+0020) at its two ends.
QString testoPulito(const QString& testo)
{
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo[inizio] == QLatin1Char(' '))
        ++inizio;
    while (fine > inizio && testo[fine - 1] == QLatin1Char(' '))
        --fine;
    return inizio == 0 && fine == testo.size() ? testo : testo.mid(inizio, fine - inizio);
}

// Dates and times in one form on every machine: day/month/year, 24-hour time.
QString dataBreve(const QDate& data) { return data.toString(QStringLiteral("dd/MM/yyyy")); }
QString oraBreve(const QTime& ora) { return ora.toString(QStringLiteral("HH:mm")); }
QString oraLunga(const QTime& ora) { return ora.toString(QStringLiteral("HH:mm:ss")); }

// ---- link translation ----------------------------------------------------

// The numbers a list's slots receive in the file: each slot in use its
// place among the slots in use (1, 2, 3 ... in slot order), skipping the
// numbers set aside; how many slots in use lie up to each slot, and the
// highest number given.
template <std::size_t N> struct Numeri {
    std::array<int16_t, N> numero{}, finoA{};
    int16_t totale = 0, ultimo = 0;
    std::bitset<N> dati; // the numbers given (below N)

    bool InUso(int slot) const { return slot >= 1 && std::size_t(slot) < N && numero[std::size_t(slot)] != 0; }
};

template <class T, std::size_t N>
Numeri<N> numerazione(const std::array<T, N>& lista, const std::bitset<N>& saltati = {})
{
    Numeri<N> n;
    for (std::size_t i = 1; i < N; ++i) {
        if (InUso(lista[i].in_uso)) {
            do
                ++n.ultimo;
            while (std::size_t(n.ultimo) < N && saltati.test(std::size_t(n.ultimo)));
            n.numero[i] = n.ultimo;
            if (std::size_t(n.ultimo) < N)
                n.dati.set(std::size_t(n.ultimo));
            ++n.totale;
        }
        n.finoA[i] = n.totale;
    }
    return n;
}

// How many numbers of the file lie above the one a free slot takes the
// place of: 0 past the list.
template <std::size_t N> int16_t dopo(const Numeri<N>& n, int slot)
{
    return std::size_t(slot) < N ? int16_t(n.ultimo - n.finoA[std::size_t(slot)]) : int16_t(0);
}

// The number a link to a slot is written as: a slot in use its number in
// the file; a free slot, or one past the list, a number that names no item
// of the file either, its own when nothing follows it (so a room naming a
// zone not yet made still names it after the project is opened again); 0
// and below as they are.
template <std::size_t N> int16_t numeroDi(const Numeri<N>& n, int slot)
{
    if (slot < 1)
        return int16_t(slot);
    if (n.InUso(slot))
        return n.numero[std::size_t(slot)];
    return int16_t(slot + dopo(n, slot));
}

using NumeriLocali = Numeri<MaxLocali + 1>;
using NumeriZone = Numeri<MaxZone + 1>;

// An adjacency of one of the two kinds of space names room n of its kind
// when that room is in use, else zone n. A zone so named keeps its number
// free among the rooms of its kind: those numbers are set aside here, so
// that the code names the same zone after the project is opened again.
NumeriLocali numerazioneLocali(const auto& locali, const NumeriZone& zone, const ModelloProgetto& m,
                               GenereSpazio genere)
{
    std::bitset<MaxLocali + 1> saltati;
    const NumeriLocali senza = numerazione(locali);
    for (const StrutturaEdilizia& s : m.StruttureDisperdenti) {
        const CodiceSpazio c = DecodificaAdiacenza(s.adiacenza);
        if (InUso(s.in_uso) && c.genere == genere && !senza.InUso(c.numero) && zone.InUso(c.numero))
            saltati.set(std::size_t(zone.numero[std::size_t(c.numero)]));
    }
    NumeriLocali n = numerazione(locali, saltati);
    // Every room must keep a slot of the list: the highest numbers set
    // aside give way first.
    for (std::size_t k = MaxLocali; n.ultimo > MaxLocali && k >= 1; --k)
        if (saltati.test(k)) {
            saltati.reset(k);
            n = numerazione(locali, saltati);
        }
    return n;
}

struct Numerazioni {
    NumeriZone zone, zoneTc, zoneNr;
    NumeriLocali locali, localiTc, localiNr;
    Numeri<MaxStrutture + 1> strutture;
    Numeri<MaxStruttureTipo + 1> tipiStruttura;
    Numeri<MaxPontiTipo + 1> tipiPonte;

    explicit Numerazioni(const ModelloProgetto& m)
        : zone(numerazione(m.ZoneTermiche)), zoneTc(numerazione(m.ZoneATemperaturaCostante)),
          zoneNr(numerazione(m.ZoneNonRiscaldate)), locali(numerazione(m.Locali)),
          localiTc(numerazioneLocali(m.Locali_tcost, zoneTc, m, GenereSpazio::TemperaturaCostante)),
          localiNr(numerazioneLocali(m.Locali_nr, zoneNr, m, GenereSpazio::NonRiscaldato)),
          strutture(numerazione(m.StruttureDisperdenti)), tipiStruttura(numerazione(m.StruttureEdilizieTipo)),
          tipiPonte(numerazione(m.PontiTermiciTipo))
    {
    }

    // A space code of zones or of rooms: n heated, 1000 + n constant
    // temperature, 2000 + n unheated, each n written as a link of its
    // list; any other code is written as it is.
    template <std::size_t N>
    static int16_t codice(int16_t c, const Numeri<N>& base, const Numeri<N>& tc, const Numeri<N>& nr)
    {
        const CodiceSpazio s = DecodificaZonaLocale(c);
        switch (s.genere) {
        case GenereSpazio::Riscaldato:
            return CodificaSpazio(s.genere, numeroDi(base, s.numero));
        case GenereSpazio::TemperaturaCostante:
            return CodificaSpazio(s.genere, numeroDi(tc, s.numero));
        case GenereSpazio::NonRiscaldato:
            return CodificaSpazio(s.genere, numeroDi(nr, s.numero));
        default:
            return c;
        }
    }

    // The number of an adjacency's space: its room's; the zone's, which
    // no room has (set aside above); for a space that neither holds, a
    // number that neither a room nor a zone of its kind has in the file,
    // the room link's when no zone has it. A zone whose number could not
    // be set aside is written as read.
    static int spazio(int n, const NumeriLocali& locali, const NumeriZone& zone)
    {
        if (locali.InUso(n))
            return locali.numero[std::size_t(n)];
        if (zone.InUso(n)) {
            const int z = zone.numero[std::size_t(n)];
            return locali.dati.test(std::size_t(z)) ? n : z;
        }
        const int libero = numeroDi(locali, n);
        return libero > zone.ultimo ? libero : n + std::max(dopo(locali, n), dopo(zone, n));
    }

    // An adjacency: the outside, the ground, an internal partition and a
    // code of no space as they are; a space of the two kinds by spazio().
    int16_t adiacenza(int16_t c) const
    {
        const CodiceSpazio s = DecodificaAdiacenza(c);
        if (s.genere == GenereSpazio::TemperaturaCostante)
            return CodificaSpazio(s.genere, spazio(s.numero, localiTc, zoneTc));
        if (s.genere == GenereSpazio::NonRiscaldato)
            return CodificaSpazio(s.genere, spazio(s.numero, localiNr, zoneNr));
        return c;
    }

    // The number an item of a list is written under: the rooms of the two
    // kinds of space their own (numbers set aside skipped), the others
    // their place.
    template <class T, std::size_t N> int Voce(const std::array<T, N>&, std::size_t, int posto) const
    {
        return posto;
    }
    int Voce(const std::array<Locale_tcost, MaxLocali + 1>&, std::size_t slot, int) const
    {
        return localiTc.numero[slot];
    }
    int Voce(const std::array<Locale_nr, MaxLocali + 1>&, std::size_t slot, int) const
    {
        return localiNr.numero[slot];
    }

    // The number a link is written as.
    int Traduci(Legame legame, int valore) const
    {
        const auto c = int16_t(valore);
        switch (legame) {
        case Legame::Nessuno:
            return valore;
        case Legame::Zona:
            return numeroDi(zone, c);
        case Legame::ZonaTc:
            return numeroDi(zoneTc, c);
        case Legame::ZonaNr:
            return numeroDi(zoneNr, c);
        case Legame::CodiceZona:
            return codice(c, zone, zoneTc, zoneNr);
        case Legame::CodiceLocale:
            return codice(c, locali, localiTc, localiNr);
        case Legame::Adiacenza:
            return adiacenza(c);
        case Legame::TipoStruttura:
            return numeroDi(tipiStruttura, c);
        case Legame::Struttura:
            return numeroDi(strutture, c);
        case Legame::TipoPonte:
            return numeroDi(tipiPonte, c);
        }
        return valore;
    }
};

// ---- the document ------------------------------------------------------


template <class T> constexpr bool ArrayDiRecordImpl = false;
template <RecordModello R, std::size_t N> constexpr bool ArrayDiRecordImpl<std::array<R, N>> = true;
// An array of records (layers, windows).
template <class T> concept ArrayDiRecord = ArrayDiRecordImpl<std::remove_cv_t<T>>;

// A field written after the values a list keeps beside its record: one so
// declared, or one with an element of its own that holds elements.
template <class T> bool DopoICompagni(const Campo& c)
{
    if constexpr (RecordModello<T>)
        return c.dopoCompagni || c.assetto != Assetto::Piatta;
    else if constexpr (EArrayModello<T>)
        return c.dopoCompagni || c.assetto != Assetto::MesiPiatti;
    else
        return c.dopoCompagni;
}

class Documento {
public:
    Documento(Progetto& progetto, const ContestoDocumento& c, const OpzioniDocumento& o)
        : p(progetto), m_(progetto), c_(c), o_(o), varianti_(o.Varianti()), x_(stimaDimensione(progetto)), num_(progetto)
    {
        // The parts that hold values of the root, found in one walk.
        VisitaGenerali(m_.DatiGenerali, &m_, [&](const Campo& c, const auto&) {
            conValori_[size_t(c.parte)] = conValori_[size_t(c.parte)] || c.Scritto();
        });
    }

    QByteArray Costruisci()
    {
        x_.ImpostaScarico(o_.scarico);
        const QString parola = o_.quirela ? QStringLiteral("Quirela") : QStringLiteral("Falvena10");
        x_.Commento(QStringLiteral("XML File generated by ") + parola + QStringLiteral(" Professional ")
                    + versione() + QStringLiteral(" on ") + dataBreve(o_.adesso.date())
                    + QLatin1Char(' ') + oraBreve(o_.adesso.time()));
        x_.FineRiga();
        const QByteArray radice = QByteArrayLiteral("Progetto") + parola.toLatin1();
        x_.Apri(radice);
        for (int i = 0; i < NumeroParti; ++i) {
            const auto parte = Parte(i);
            if (!ParteNelFile(parte, varianti_))
                continue;
            switch (parte) {
            case Parte::Intestazione:
                Intestazione(parola);
                break;
            case Parte::Grafici:
                Grafici();
                break;
            case Parte::Opzioni:
                SalvaXMLOpzioni(x_, c_.impostazioni);
                break;
            case Parte::Risultati:
                SalvaXMLSezioniRisultati(p, c_, o_.avvisi, x_);
                break;
            case Parte::Disegno:
                ScriviSezioneDisegno(x_, p, o_.xmlSemplice, c_.comandi, c_.barra);
                break;
            default:
                if (conValori_[size_t(parte)])
                    ValoriRadice(parte);
                Elenchi(parte);
            }
        }
        x_.Chiudi();
        x_.FineRiga();
        return x_.Prendi();
    }

private:
    // Room for the text of a full project without reallocating.
    static qsizetype stimaDimensione(const ModelloProgetto& p)
    {
        auto contati = [](const auto& lista) {
            qsizetype n = 0;
            for (const auto& r : lista)
                n += InUso(r.in_uso);
            return n;
        };
        return 64 * 1024 + contati(p.ZoneTermiche) * 2500 + contati(p.Locali) * 1100
            + (contati(p.Locali_tcost) + contati(p.Locali_nr)) * 250 + contati(p.StruttureDisperdenti) * 1900
            + contati(p.PontiTermiciDisperdenti) * 200 + contati(p.StruttureEdilizieTipo) * 9000
            + contati(p.PontiTermiciTipo) * 200 + contati(p.elementi_rete) * 1200;
    }

    QString versione() const { return TestoVersioneProgramma(); }

    // Element writers by value form.
    // An unknown value (NaN: a site number the archive did not have) is an
    // empty element, which the reader takes back as unknown.
    void Reale(QByteArrayView nome, float v)
    {
        x_.ElementoAscii(nome, std::isnan(v) ? QByteArray() : TestoFloatBreve(v).toLatin1());
    }
    void Intero(QByteArrayView nome, int v)
    {
        char buf[16];
        const int n = std::snprintf(buf, sizeof buf, "%d", v);
        x_.ElementoAscii(nome, QByteArrayView(buf, n));
    }
    void Testo(QByteArrayView nome, const QString& testo) { x_.Elemento(nome, testoPulito(testo)); }
    void ConMaschera(QByteArrayView nome, double v, const char* maschera)
    {
        x_.ElementoAscii(nome, FormatNumero(v, QString::fromLatin1(maschera)).toLatin1());
    }
    void Segno(QByteArrayView nome, int v)
    {
        x_.Elemento(nome, (v < 0 ? QString() : QStringLiteral(" ")) + QString::number(v));
    }
    void Flag(QByteArrayView nome, bool v)
    {
        x_.ElementoAscii(nome, v ? QByteArrayView("True") : QByteArrayView("False"));
    }
    // A picture; a missing one is one zero byte. Not in the plain XML file.
    void Immagine(QByteArrayView nome, const QByteArray& byte)
    {
        if (!o_.xmlSemplice)
            x_.ElementoBase64(nome, byte.isEmpty() ? QByteArray(1, '\0') : byte);
    }
    void Numero(int n) { Intero(NomeNumero, n); }

    // ---- the header

    void Intestazione(const QString& parola)
    {
        static const ServiziFinestre nessuna;
        const ServiziFinestre& f = o_.finestre ? *o_.finestre : nessuna;
        // Without a project window (the headless tool) the file keeps the
        // window's opening geometry, which the next open can use.
        const GeometriaFinestra g = f.GeometriaEditor ? f.GeometriaEditor() : GeometriaPredefinitaEditor();
        const QDateTime creazione = p.DataCreazioneProgetto.isValid() ? p.DataCreazioneProgetto : o_.adesso;
        // Working time before this period plus the time since it began, as a
        // time of day (whole seconds; it wraps at 24 hours).
        const QDateTime inizio = p.InizioLavoro.isValid() ? p.InizioLavoro : o_.adesso;
        const double giorni = p.TempoImpiegato + double(inizio.msecsTo(o_.adesso)) / 86400000.0;
        const double frazione = giorni - std::floor(giorni);
        const QTime impiegato = QTime(0, 0).addSecs(int(std::lround(frazione * 86400.0)) % 86400);
        const auto testo = [&](VoceIntestazione v) -> QString {
            switch (v) {
            case VoceIntestazione::Programma:
                return QStringLiteral("Falvena10 Professional");
            case VoceIntestazione::IdentificativoXML:
                return QStringLiteral("ORVESTA-") + parola;
            case VoceIntestazione::DataCreazioneProgetto:
                return dataBreve(creazione.date());
            case VoceIntestazione::OraCreazioneProgetto:
                return oraLunga(creazione.time());
            case VoceIntestazione::DataUltimaModifica:
                return dataBreve(o_.adesso.date());
            case VoceIntestazione::OraUltimaModifica:
                return oraLunga(o_.adesso.time());
            case VoceIntestazione::TempoImpiegato:
                return oraLunga(impiegato);
            case VoceIntestazione::OSName:
                return QSysInfo::prettyProductName();
            case VoceIntestazione::WinSysDir:
                // The folder of the system's shared libraries stands for the system folder.
                return QStringLiteral("/usr/lib");
            case VoceIntestazione::AppPath:
                return QDir::toNativeSeparators(CartellaProgramma());
            case VoceIntestazione::FormTreeViewNode: {
                const QString nodo = testoPulito(f.NodoCorrente ? f.NodoCorrente() : QString());
                return nodo.isEmpty() ? QStringLiteral("Dati Generali") : nodo;
            }
            default:
                return {};
            }
        };
        const auto numero = [&](VoceIntestazione v) -> double {
            switch (v) {
            case VoceIntestazione::VersioneMajor:
                return VersioneMaggiore;
            case VoceIntestazione::VersioneMinor:
                return VersioneMinore;
            case VoceIntestazione::VersioneRevision:
                return RevisioneVersione;
            case VoceIntestazione::FormTop:
                return g.top;
            case VoceIntestazione::FormLeft:
                return g.left;
            case VoceIntestazione::FormHeight:
                return g.height;
            case VoceIntestazione::FormWidth:
                return g.width;
            case VoceIntestazione::FormTreeViewWidth:
                return f.LarghezzaAlbero ? f.LarghezzaAlbero() : LarghezzaAlberoPredefinita;
            case VoceIntestazione::FormWindowState:
                return f.StatoEditor ? f.StatoEditor() : 0;
            default:
                return 0;
            }
        };
        for (const CampoIntestazione& c : CampiIntestazione) {
            if (c.maschera)
                ConMaschera(c.nome, numero(c.voce), c.maschera);
            else
                Testo(c.nome, testo(c.voce));
        }
    }

    // ---- the model's values

    // The values of the root that stand in `parte`.
    void ValoriRadice(Parte parte)
    {
        VisitaGenerali(m_.DatiGenerali, &m_, [&](const Campo& c, const auto& valore) {
            if (c.parte == parte && c.Scritto())
                Valore(c, valore);
        });
    }

    // The lists of `parte`, in their section.
    void Elenchi(Parte parte)
    {
        bool aperta = false;
        VisitaElenchi(m_, [&](const Elenco& e, const auto& lista, const auto&... compagni) {
            if (e.parte != parte)
                return;
            if (!aperta) {
                x_.Apri(e.sezione);
                aperta = true;
            }
            int n = 0;
            for (size_t i = 1; i < lista.size(); ++i) {
                if (!InUso(lista[i].in_uso))
                    continue;
                x_.Apri(e.voce);
                Numero(num_.Voce(lista, i, ++n));
                Campi(lista[i], [&] { (Accanto(compagni, i), ...); });
                x_.Chiudi();
            }
        });
        if (aperta)
            x_.Chiudi();
    }

    // The value kept beside slot i of a list.
    template <class A> void Accanto(const Compagno<A>& compagno, size_t i)
    {
        if (!compagno.campo.Scritto())
            return;
        const auto& valore = compagno.valori[i];
        if constexpr (RecordModello<std::remove_cvref_t<decltype(valore)>>)
            Campi(valore);
        else
            Valore(compagno.campo, valore);
    }

    // The elements of a record's fields, in their order; `compagni` writes
    // the values a list keeps beside the record, just before the first field
    // that comes after them (at the end when none does).
    template <RecordModello R> void Campi(const R& r)
    {
        Campi(r, [] {});
    }
    template <RecordModello R, class Compagni> void Campi(const R& r, Compagni&& compagni)
    {
        bool scritti = false;
        Visita(r, [&](const Campo& c, const auto& valore) {
            using T = std::remove_cvref_t<decltype(valore)>;
            if (!c.Scritto())
                return;
            if (!scritti && DopoICompagni<T>(c)) {
                compagni();
                scritti = true;
            }
            if constexpr (ArrayDiRecord<T>)
                Voci(r, c, valore);
            else
                Valore(c, valore);
        });
        if (!scritti)
            compagni();
    }

    // One field that is not an array of records.
    template <class T> void Valore(const Campo& c, const T& v)
    {
        if constexpr (RecordModello<T>) {
            if (c.assetto == Assetto::Piatta) {
                Campi(v);
            } else {
                x_.Apri(c.NomeXml());
                Campi(v);
                x_.Chiudi();
            }
        } else if constexpr (EArrayModello<T>) {
            Tabella(c, v);
        } else if constexpr (std::is_same_v<T, float>) {
            Reale(c.NomeXml(), v);
        } else if constexpr (std::is_same_v<T, int16_t> || std::is_same_v<T, int32_t>) {
            if (c.forma == Forma::ConSegno)
                Segno(c.NomeXml(), v);
            else if (c.forma == Forma::Maschera)
                ConMaschera(c.NomeXml(), v, MascheraGeometria);
            else
                Intero(c.NomeXml(), num_.Traduci(c.legame, v));
        } else if constexpr (std::is_same_v<T, bool>) {
            Flag(c.NomeXml(), v);
        } else if constexpr (std::is_same_v<T, QString>) {
            if (c.forma == Forma::CodiceOV)
                x_.ElementoAscii(c.NomeXml(), v == QLatin1String("O") ? QByteArrayView("O") : QByteArrayView("V"));
            else
                Testo(c.NomeXml(), v);
        } else if constexpr (std::is_same_v<T, QByteArray>) {
            Immagine(c.NomeXml(), v);
        } else {
            static_assert(std::is_same_v<T, double>, "field type without a file form");
            // No double of the model stands in the file.
        }
    }

    // A table of numbers in its layout: in an element of its own, or among
    // its record's elements.
    template <class A> void Tabella(const Campo& c, const A& a)
    {
        const bool propria = c.assetto != Assetto::MesiPiatti;
        if (propria)
            x_.Apri(c.NomeXml());
        VisitaTabella(c, a, [&](const char* nome, float v) { Reale(nome, v); });
        if (propria)
            x_.Chiudi();
    }

    // An array of records of record r: its element with an item per record
    // in the file, each holding also the records of the arrays written
    // together with it.
    template <RecordModello R, class A> void Voci(const R& r, const Campo& c, const A& a)
    {
        if (c.assetto != Assetto::Voci)
            return;
        const int ultima = c.quante >= 0 ? std::min(c.quante, int(a.size()) - 1) : int(a.size()) - 1;
        x_.Apri(c.NomeXml());
        for (int k = 1; k <= ultima; ++k) {
            if (c.quante < 0 && !NelFileVoce(a[size_t(k)]))
                continue;
            x_.Apri(c.voce);
            Campi(a[size_t(k)]);
            bool dopo = false;
            Visita(r, [&](const Campo& altro, const auto& valore) {
                using B = std::remove_cvref_t<decltype(valore)>;
                if constexpr (ArrayDiRecord<B>) {
                    if (static_cast<const void*>(&valore) == static_cast<const void*>(&a)) {
                        dopo = true;
                        return;
                    }
                    if (dopo && altro.assetto == Assetto::Insieme && size_t(k) < valore.size()) {
                        Campi(valore[size_t(k)]);
                        return;
                    }
                }
                dopo = false;
            });
            x_.Chiudi();
        }
        x_.Chiudi();
    }

    // ---- the charts

    // The chart pictures as BMP files. This edition's form leaves the
    // section out of a plain XML file; the companion edition's keeps it and
    // adds the results window's pictures (none under plain XML).
    void Grafici()
    {
        const auto& diagrammi = o_.grafici.diagrammi;
        if (o_.xmlSemplice && !diagrammi)
            return;
        Immagini("Grafici", o_.grafici.grafici);
        if (diagrammi)
            Immagini("Diagrammi", *diagrammi);
    }
    void Immagini(QByteArrayView sezione, const std::vector<std::pair<QString, QImage>>& immagini)
    {
        x_.Apri(sezione);
        for (const auto& [nome, immagine] : immagini)
            x_.ElementoBase64(nome.toUtf8(), immagine.isNull() ? QByteArray(1, '\0') : BytesDaImmagine(immagine));
        x_.Chiudi();
    }

    Progetto& p; // the project written (the results step runs its calculation)
    const ModelloProgetto& m_;
    const ContestoDocumento& c_;
    const OpzioniDocumento& o_;
    const unsigned varianti_;
    ScrittoreXml x_;
    Numerazioni num_;
    std::array<bool, NumeroParti> conValori_{};
};

// Suspended messages, hourglass and progress for the length of a save; the
// state is put back however the save ends.
class StatoSalvataggio {
public:
    StatoSalvataggio(StatoApplicazione& stato, BarraStato& barra) : stato_(stato), barra_(barra)
    {
        stato_.MessaggiSospesi = true;
        Puntatore::Clessidra();
        MostraAvanzamento(barra_, 25);
        QCoreApplication::processEvents();
    }
    ~StatoSalvataggio()
    {
        NascondiAvanzamento(barra_);
        Puntatore::Predefinito();
        stato_.MessaggiSospesi = false;
    }
    StatoSalvataggio(const StatoSalvataggio&) = delete;
    StatoSalvataggio& operator=(const StatoSalvataggio&) = delete;

private:
    StatoApplicazione& stato_;
    BarraStato& barra_;
};

} // namespace

unsigned OpzioniDocumento::Varianti() const
{
    return (conGrafici ? ConGrafici : 0u) | (xmlSemplice ? XmlSemplice : 0u) | (quirela ? Quirela : 0u);
}

QByteArray TestoDocumentoProgetto(Progetto& p, const ContestoDocumento& contesto, const OpzioniDocumento& opzioni)
{
    return Documento(p, contesto, opzioni).Costruisci();
}

QString PercorsoXmlSemplice(const QString& percorso)
{
    const QFileInfo info(percorso);
    const QString nome = (info.suffix().isEmpty() ? info.fileName() : info.completeBaseName()) + QStringLiteral(".xml");
    return percorso.contains(QLatin1Char('/')) ? info.path() + QLatin1Char('/') + nome : nome;
}

namespace {

bool salvaProgetto(Progetto& p, AvvisiProgetto* avvisi, const QString& percorso, const ContestoSalvataggio& contesto,
                   OpzioniDocumento opzioni)
{
    const ServiziFinestre& finestre = contesto.finestre;
    const ContestoDocumento documento = contesto.Documento();
    const QString destinazione = opzioni.xmlSemplice ? PercorsoXmlSemplice(percorso) : percorso;
    QString causa;
    {
        StatoSalvataggio stato(contesto.stato, documento.barra);
        if (!opzioni.quirela && finestre.ConfermaInputEditor)
            finestre.ConfermaInputEditor();

        // A file with charts shows the charts window first.
        if (opzioni.conGrafici && finestre.ImmaginiGraficiFile)
            opzioni.grafici = finestre.ImmaginiGraficiFile(opzioni.xmlSemplice);
        opzioni.avvisi = avvisi;
        opzioni.finestre = &finestre;
        if (ScriviDocumentoProgetto(documento.barra, destinazione, p, documento, opzioni, &causa))
            MostraAvanzamento(documento.barra, 100);
    }
    if (!causa.isEmpty()) {
        MessaggioErrore(QStringLiteral("Attenzione! Errore durante il salvataggio di ")
                        + QDir::toNativeSeparators(destinazione) + QStringLiteral(".\n\n") + causa);
        return false;
    }
    if (!opzioni.xmlSemplice && !opzioni.quirela) {
        p.ProgettoModificato = false;
        if (p.Piano)
            DisegnoSalvato(*p.Piano);
        AggiungiFileRecente(contesto.comandi, contesto.impostazioni, contesto.stato, percorso);
        if (avvisi)
            emit avvisi->salvato(percorso);
    }
    return true;
}

OpzioniDocumento Variante(bool conGrafici, bool xmlSemplice)
{
    OpzioniDocumento opzioni;
    opzioni.conGrafici = conGrafici;
    opzioni.xmlSemplice = xmlSemplice;
    return opzioni;
}

} // namespace

bool SalvaProgettoXML(DocumentoProgetto& documento, const QString& percorso, const ContestoSalvataggio& contesto,
                      bool conGrafici, bool xmlSemplice)
{
    return salvaProgetto(documento.Aperto(), &documento.Avvisi(), percorso, contesto,
                         Variante(conGrafici, xmlSemplice));
}

bool SalvaProgettoXML(Progetto& p, const QString& percorso, const ContestoSalvataggio& contesto, bool conGrafici,
                      bool xmlSemplice)
{
    return salvaProgetto(p, nullptr, percorso, contesto, Variante(conGrafici, xmlSemplice));
}

bool SalvaProgettoXML(Progetto& p, const QString& percorso, const ContestoSalvataggio& contesto,
                      const OpzioniDocumento& opzioni)
{
    return salvaProgetto(p, nullptr, percorso, contesto, opzioni);
}

} // namespace caldavia
