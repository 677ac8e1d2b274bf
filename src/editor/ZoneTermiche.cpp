// Thermal zones: the zone rows 1 .. 10 of the heated-zones sheet
// (VSGrid1(0)), and deleting and pasting a whole zone with its dispersing
// structures and their bridges.
#include "core/BarraStato.h"
#include "core/DocumentoProgetto.h"
#include "core/InputNumerico.h"
#include "core/Progetto.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "editor/ApriDialoghi.h"
#include "editor/ListeDisperdenti.h"
#include "editor/LogicaProgetto.h"
#include "editor/LogicaZoneLocali.h"
#include "editor/PorteEditor.h"
#include "editor/TestiEditor.h"
#include "platform/MessageBox.h"
#include "platform/TestoNumeri.h"

#include <optional>

namespace caldavia {

namespace {

QString Numero(int n) { return FormatNumero(n, QStringLiteral("###########0")); }

// The rows of the zone's sizes: one input box each, the same range pattern.
struct RigaMisuraZona {
    int riga;
    float ZonaTermica::*campo;
    const char* etichetta;      // the box's label, before the zone number
    const char* suffisso;       // after it
    double minimo;
    const char* etichettaStato; // the range message's label
    int16_t genere;             // 0 masculine, 1 feminine
};

const RigaMisuraZona* MisuraZona(int riga)
{
    static const RigaMisuraZona righe[] = {
        {2, &ZonaTermica::volume, "Volume netto riscaldato della zona termica n. ", " [m³]", 0,
         "Volume interno della zona termica", 0},
        {3, &ZonaTermica::volume_lordo, "Volume lordo riscaldato della zona termica n. ", " [m³]", 0,
         "Volume lordo della zona termica", 0},
        {4, &ZonaTermica::superfice_utile, "Superficie utile riscaldata di pavimento della zona termica n. ", " [m²]",
         0, "Superficie utile riscaldata di pavimento della zona termica", 1},
        {5, &ZonaTermica::superficie, "Superficie disperdente interna della zona termica n. ",
         " [m²] (somma dell'area interna di tutte le superfici disperdenti della zona)", -1,
         "Superficie disperdente interna della zona termica", 1},
    };
    for (const RigaMisuraZona& r : righe)
        if (r.riga == riga)
            return &r;
    return nullptr;
}

// The copies a paste makes: the structures in use of zone c among slots
// 1 .. ultimaStruttura, and the bridges in use of them among 1 .. ultimoPonte.
struct CopieZona {
    int strutture = 0, ponti = 0;
};

CopieZona ContaCopie(const Progetto& p, int16_t c, int ultimaStruttura, int ultimoPonte)
{
    CopieZona n;
    for (int k = 1; k <= ultimaStruttura; ++k) {
        const StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(k)];
        if (!InUso(s.in_uso) || s.zona_termica != c)
            continue;
        ++n.strutture;
        for (int l = 1; l <= ultimoPonte; ++l) {
            const PonteTermico& b = p.PontiTermiciDisperdenti[size_t(l)];
            n.ponti += int(InUso(b.in_uso) && b.struttura_edilizia == k);
        }
    }
    return n;
}

} // namespace

void LogicaZoneLocali::ClickZonaTermica(int n, int riga)
{
    if (!SlotValido(n, MaxZone))
        return;
    Progetto& p = P();
    ZonaTermica& z = p.ZoneTermiche[size_t(n)];
    CelleGriglia& g = *Griglia(QStringLiteral("VSGrid1(0)"));
    auto cella = [&](const QString& testo) { g.setTextMatrix(riga, n, testo); };

    if (riga == 1) {
        RichiestaCodici r;
        r.immagine = 0;
        r.cambiaVisibile = false;
        r.listaVisibile = false;
        // Any zone in use may go: its slot stays free, the others keep
        // their numbers.
        r.cancellaAbilitato = InUso(z.in_uso);
        r.testo = g.TextMatrix(1, n).isEmpty() ? QString() : TestoValore(z.temperatura_interna);
        r.etichetta =
            QStringLiteral("Temperatura interna della zona termica n. ") + Numero(n) + QStringLiteral(" [°C]");
        const QString risposta = ChiediCodici(dialoghi_, r);
        if (risposta == QLatin1String("cancella")) {
            CancellaZonaTermica();
            return;
        }
        const RegolaNumero regola = RegolaTemperaturaInterna(10);
        const std::optional<double> t = RispostaRegola(dialoghi_, risposta, regola);
        if (!t)
            return;
        cella(TestoNumero(*t, regola));
        z.temperatura_interna = float(*t);
        z.in_uso = QStringLiteral("S");
        logica_.Impianto().CaricaComboZone();
        SegnaProgettoModificato(doc_);
        return;
    }
    if (const RigaMisuraZona* m = MisuraZona(riga)) {
        float& campo = z.*(m->campo);
        RichiestaInboxs r;
        r.immagine = 1;
        r.testo = TestoValore(campo);
        r.etichetta = QString::fromUtf8(m->etichetta) + Numero(n) + QString::fromUtf8(m->suffisso);
        if (const auto v = RispostaNumerica(dialoghi_, ChiediInboxs(dialoghi_, r), m->minimo, 10000000, m->etichettaStato, m->genere)) {
            campo = float(*v);
            cella(TestoVolume(campo));
            if (riga == 2)
                logica_.Impianto().CaricaComboZone();
        }
        return;
    }
    std::optional<QString> testo;
    switch (riga) {
    case 6: testo = ApriRicambiZona(dialoghi_, int16_t(n)); break;
    case 7: testo = ApriCapacitaTermica(dialoghi_, int16_t(n)); break;
    case 8: testo = ApriEmissione(dialoghi_, int16_t(n)); break;
    case 9: testo = ApriRegolazione(dialoghi_, int16_t(n)); break;
    case 10: {
        const QString risposta =
            ChiediTesto(dialoghi_, QStringLiteral("Note descrittive relative alla zona termica n. ") + Numero(n), z.Note);
        if (risposta == QLatin1String("canccccella"))
            return;
        SegnaProgettoModificato(doc_);
        z.Note = risposta.trimmed();
        cella(z.Note);
        carica_albero();
        return;
    }
    default: return;
    }
    if (testo)
        cella(*testo);
}

void LogicaZoneLocali::CancellaZonaTermica()
{
    const int16_t z = doc_.Selezioni.ZonaCorrente;
    if (!SlotValido(z, MaxZone))
        return;
    const QString numero = QString::number(z);
    if (!DomandaEsclamazione(QStringLiteral("Cancellare la zona termica n. ") + numero)
        || !DomandaEsclamazione(QStringLiteral("Attenzione! La cancellazione della zona termica n. ") + numero
                                + QStringLiteral(" comporterà la cancellazione dal progetto di tutte le strutture "
                                                 "edilizie relative e di tutte le altre zone adiacenti.\r\n\r\n"
                                                 "Si vuole procedere?")))
        return;
    Progetto& p = P();
    p.ZoneTermiche[size_t(z)] = ZonaTermicaVuota();
    p.RegolazioniZone[size_t(z)] = RegolazioneZonaVuota();
    CelleGriglia& g = *Griglia(QStringLiteral("VSGrid1(0)"));
    for (int r = 1; r <= 10; ++r)
        g.setTextMatrix(r, g.Col(), QString());
    g.setRow(1);
    CancellaDatiZonaTermica(P(), z);
    CompattaStruttureConPonti(p);
    compatta_ponti_disperdenti(p);
    AggiornaProgetto();
    SegnaProgettoModificato(doc_);
}

void LogicaZoneLocali::IncollaZonaTermica()
{
    const int16_t c = doc_.Selezioni.ZonaCopiata, t = doc_.Selezioni.ZonaCorrente;
    // Nothing copied yet since the project started.
    if (!SlotValido(c, MaxZone) || !SlotValido(t, MaxZone))
        return;
    Progetto& p = P();
    const int S = UltimoInUso(p.StruttureDisperdenti, MaxStrutture);
    const int P0 = UltimoInUso(p.PontiTermiciDisperdenti, MaxPonti);
    const CopieZona copie = ContaCopie(p, c, S, P0);
    if (S + copie.strutture > MaxStrutture || P0 + copie.ponti > MaxPonti) {
        MessaggioAttenzione(QStringLiteral("Attenzione! Non c'è posto per le strutture edilizie e i ponti termici "
                                           "della zona termica n. %1: il progetto può contenere al massimo %2 "
                                           "strutture edilizie e %3 ponti termici.")
                                .arg(c)
                                .arg(MaxStrutture)
                                .arg(MaxPonti));
        return;
    }
    if (MostraMessaggio(QStringLiteral("Verrà inserita una nuova zona termica identica alla zona termica n. ")
                            + QString::number(c)
                            + QStringLiteral(" insieme alle strutture edilizie e/o ai ponti termici relativi."
                                             "\r\n\r\nSi vuole procedere?"),
                        IconaMessaggio::Informazione, PulsantiMessaggio::SiNo, RispostaMessaggio::No)
        != RispostaMessaggio::Si)
        return;
    if (t != c && InUso(p.ZoneTermiche[size_t(t)].in_uso)
        && !DomandaEsclamazione(QStringLiteral("Sostituire i dati della zona termica n. ") + QString::number(t)
                                + QStringLiteral(" con quelli della zona termica n. ") + QString::number(c)
                                + QStringLiteral("?")))
        return;
    p.ZoneTermiche[size_t(t)] = p.ZoneTermiche[size_t(c)];
    int struttura = S, ponte = P0;
    for (int k = 1; k <= S; ++k) {
        const StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(k)];
        if (!InUso(s.in_uso) || s.zona_termica != c)
            continue;
        ++struttura;
        p.StruttureDisperdenti[size_t(struttura)] = s;
        p.StruttureDisperdenti[size_t(struttura)].zona_termica = t;
        for (int l = 1; l <= P0; ++l) {
            const PonteTermico& b = p.PontiTermiciDisperdenti[size_t(l)];
            if (!InUso(b.in_uso) || b.struttura_edilizia != k)
                continue;
            ++ponte;
            p.PontiTermiciDisperdenti[size_t(ponte)] = b;
            p.PontiTermiciDisperdenti[size_t(ponte)].struttura_edilizia = int16_t(struttura);
        }
    }
    AggiornaProgetto();
    SegnaProgettoModificato(doc_);
}

} // namespace caldavia
