#include "plan/ImportaPiano.h"

#include "core/BarraStato.h"
#include "core/ComandiFile.h"
#include "core/Impostazioni.h"
#include "core/InputNumerico.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "drawing/dxf/DxfLettura.h"
#include "platform/MessageBox.h"
#include "plan/ComandiPiano.h"
#include "plan/GeometriaPiano.h"
#include "plan/LivelliPiano.h"
#include "plan/RecordPiano.h"

#include <QFileInfo>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace caldavia {

namespace {


// The rows each work table holds; a further outline replaces the last row.
constexpr size_t RigheStrutture = 500;
constexpr size_t RighePoligoni = 500;
constexpr size_t RigheZone = 100;

struct RigaSegmento {
    float X1, Y1, X2, Y2, altezza;
    int32_t handle;
    int32_t n;
};
struct RigaContorno {
    float area = 0, perimetro = 0, altezza = 0;
    int32_t n = 0;
};

template <class Riga>
void Aggiungi(std::vector<Riga>& tabella, size_t righe, const Riga& riga)
{
    if (tabella.size() < righe)
        tabella.push_back(riga);
    else
        tabella.back() = riga;
}

template <class Lista>
int UltimoInUso(const Lista& lista)
{
    for (int j = int(lista.size()) - 1; j >= 1; --j)
        if (InUso(lista[size_t(j)].in_uso))
            return j;
    return 0;
}

int32_t NumeroHandle(const QString& handle)
{
    try {
        return esadecimale_a_numero(handle);
    } catch (const std::overflow_error&) {
        return 0;
    }
}

bool EPolilinea(const DrawkelEntity& e)
{
    return e.EntityType() == QLatin1String("POLYLINE") || e.EntityType() == QLatin1String("LWPOLYLINE");
}

// The last line on NORD as it lies on the plan, all 0 without one.
std::array<float, 4> UltimaLineaNord(const Drawkel& d)
{
    std::array<float, 4> linea{};
    for (const auto& e : d.Entities)
        if (e->EntityType() == QLatin1String("LINE") && e->LayerName() == QLatin1String("NORD"))
            linea = {float(e->X0()), float(e->Y0()), float(e->X1()), float(e->Y1())};
    return linea;
}

// The drawing in metres: every entity, the limits, the extents and the view
// window scaled by s about the origin.
void PortaInMetri(Drawkel& d, double s)
{
    for (int32_t n = 1; n <= d.Entities.Count(); ++n)
        d.ModifyEntity(n, 0, 0, 0, s, s, 0, 0);
    d.TransformDimensionBlocks(0, 0, 0, s, s, 0, 0);
    for (double* v : {&d.LIMMINx, &d.LIMMINy, &d.LIMMAXx, &d.LIMMAXy, &d.EXTMINx, &d.EXTMINy, &d.EXTMAXx,
                      &d.EXTMAXy, &d.MinX, &d.MinY, &d.MaxX, &d.MaxY})
        *v *= s;
}

// "Sì" to the deletion question: every structure with its bridges, every
// zone back to its blank (a thermal zone with its regulation); rooms stay.
void CancellaEsistenti(Progetto& p)
{
    for (int j = 1; j <= MaxStrutture; ++j)
        if (InUso(p.StruttureDisperdenti[size_t(j)].in_uso))
            CancellaStrutturaConPonti(p, int16_t(j));
    for (int j = 1; j <= MaxZone; ++j) {
        if (InUso(p.ZoneTermiche[size_t(j)].in_uso)) {
            p.ZoneTermiche[size_t(j)] = ZonaTermicaVuota();
            p.RegolazioniZone[size_t(j)] = RegolazioneZonaVuota();
        }
        if (InUso(p.ZoneATemperaturaCostante[size_t(j)].in_uso))
            p.ZoneATemperaturaCostante[size_t(j)] = ZonaATemperaturaCostanteVuota();
        if (InUso(p.ZoneNonRiscaldate[size_t(j)].in_uso))
            p.ZoneNonRiscaldate[size_t(j)] = ZonaNonRiscaldataVuota();
    }
}

void ScriviZonaTermica(ZonaTermica& z, const RigaContorno& r)
{
    z.in_uso = QStringLiteral("S");
    z.numeroEnt = r.n;
    z.temperatura_interna = 20;
    z.volume = r.area * r.altezza;
    z.numero_ricambi_aria = 0.5f;
    z.superficie = r.perimetro * r.altezza + 2 * r.area;
    z.volume_lordo = z.volume / 0.75f;
    z.superfice_utile = r.area;
    z.tipo_erogazione = 1;
    z.tipo_terminale_erogazione = z.tipo_parete = z.temp_mandata_min_65 = z.tipo_altezza_interna = 0;
    z.tipo_rendimento_emissione = z.tipo_capacita_termica = 0;
    z.tipo_intonaco = z.tipo_isolamento = z.tipo_pareti_esterne = z.tipo_pavimentazione = -1;
    for (float* v : {&z.rendimento_emissione, &z.occ, &z.appele, &z.appill, &z.cuci, &z.totapp, &z.capacita_termica,
                     &z.nf, &z.no, &z.nx, &z.tac, &z.etav, &z.nag, &z.ndg, &z.tla})
        *v = 0;
    z.tipof = QStringLiteral("C");
    z.etae = z.etac = 1;
}

} // namespace

bool TrovaStrutture(Progetto& p, PianoProgetto& piano, float& AltezzaElemento, const PorteImportaPiano& porte,
                    const ContestoPiano& contesto)
{
    Drawkel& d = piano.Drawkel1;
    piano.LineaNordSud = UltimaLineaNord(d);
    const auto chiedi = [&porte](const QString& etichetta, const QString& testo) {
        return porte.inboxs ? porte.inboxs(etichetta, testo) : QString();
    };

    const QString scala = chiedi(QStringLiteral("Scala del disegno:\r\n\r\n1 unità di misura uguale a [m]\r\n\r\n"
                                                "(Selezionare annulla per importare solamente il disegno)"),
                                 QStringLiteral("1"));
    if (scala.isEmpty())
        return false;
    double s = std::abs(valore_numerico(scala));
    if (s == 0)
        s = 1;
    const float h0 = float(std::abs(valore_numerico(
        chiedi(QStringLiteral("Altezza delle strutture edilizie o delle zone rilevate dal disegno per le quali non è "
                              "stata specificata nel programma CAD [m]"),
               QString()))));

    int Ls = UltimoInUso(p.StruttureDisperdenti), Lz = UltimoInUso(p.ZoneTermiche);
    int Lc = UltimoInUso(p.ZoneATemperaturaCostante), Ln = UltimoInUso(p.ZoneNonRiscaldate);
    const int Lr = UltimoInUso(p.Locali);
    if (Ls >= 1 || Lz >= 1 || Lc >= 1 || Ln >= 1) {
        const RispostaMessaggio r =
            MostraMessaggio(QStringLiteral("Si vogliono cancellare le strutture disperdenti e/o le zone già definite?"),
                            IconaMessaggio::Informazione, PulsantiMessaggio::SiNoAnnulla, RispostaMessaggio::No);
        if (r == RispostaMessaggio::Annulla)
            return false;
        if (r == RispostaMessaggio::Si) {
            CancellaEsistenti(p);
            Ls = Lz = Lc = Ln = 0;
        }
    }

    Puntatore::Clessidra();
    contesto.barra.ImpostaTesto(1, QStringLiteral("Ricerca entità geometriche in corso..."));

    if (s != 1) {
        PortaInMetri(d, s);
        for (float& v : piano.LineaNordSud)
            v = float(v * s);
    }

    std::vector<RigaSegmento> segmenti;
    std::vector<int32_t> pavimenti, solai;
    std::vector<RigaContorno> locali, zone, zoneTC, zoneNR, volumi;
    const auto altezza = [s, h0](const DrawkelEntity& e) {
        return e.Thickness() != 0 ? float(e.Thickness() * s) : h0;
    };
    for (int32_t n = 1; n <= d.Entities.Count(); ++n) {
        DrawkelEntity& e = *d.Entities.Item(n);
        const QString layer = e.LayerName();
        if (e.EntityType() == QLatin1String("LINE")) {
            if (layer != QLatin1String("STRUTTUR") || segmenti.size() >= RigheStrutture)
                continue;
            const float h = altezza(e);
            e.SetThickness(h);
            segmenti.push_back({float(e.X0()), float(e.Y0()), float(e.X1()), float(e.Y1()), h,
                                NumeroHandle(e.Handle()), n});
            continue;
        }
        if (!EPolilinea(e) || e.Vertexes().Count() < 1)
            continue;
        const SignificatoLivello cosa = SignificatoDelLivello(layer);
        if (cosa == SignificatoLivello::Terreno) {
            Aggiungi(pavimenti, RighePoligoni, n);
            continue;
        }
        if (cosa == SignificatoLivello::Orizzontali) {
            Aggiungi(solai, RighePoligoni, n);
            continue;
        }
        RigaContorno riga{float(FindArea(d, n)), 0, altezza(e), n};
        switch (cosa) {
        case SignificatoLivello::ZoneTermiche:
            riga.perimetro = float(FindPerimeter(d, n));
            Aggiungi(zone, RigheZone, riga);
            break;
        case SignificatoLivello::Volume:
            riga.perimetro = float(FindPerimeter(d, n));
            Aggiungi(volumi, RigheZone, riga);
            break;
        case SignificatoLivello::ZoneCostanti:
            Aggiungi(zoneTC, RigheZone, riga);
            break;
        case SignificatoLivello::NonRiscaldate:
            Aggiungi(zoneNR, RigheZone, riga);
            break;
        case SignificatoLivello::Locali:
            Aggiungi(locali, RighePoligoni, riga);
            break;
        default:
            continue;
        }
        e.SetThickness(riga.altezza);
    }

    if (!segmenti.empty())
        d.AddStyle(QStringLiteral("STRUTXT"), contesto.impostazioni.OptDrawFont);
    if (piano.Vista)
        piano.Vista->Regen();

    for (size_t j = 0; j < zone.size() && Lz + j + 1 <= size_t(MaxZone); ++j)
        ScriviZonaTermica(p.ZoneTermiche[Lz + j + 1], zone[j]);
    for (size_t j = 0; j < zoneNR.size() && Ln + j + 1 <= size_t(MaxZone); ++j) {
        ZonaNonRiscaldata& z = p.ZoneNonRiscaldate[Ln + j + 1];
        z.in_uso = QStringLiteral("S");
        z.volume = zoneNR[j].area * zoneNR[j].altezza;
        z.numero_ricambi_aria = 0.5f;
        z.numero_ricambi_aria_zt = 0;
        z.zona_termica = 1;
        z.numeroEnt = zoneNR[j].n;
        z.tipo_calcolo = 0;
        z.Btrx = 0;
    }
    for (size_t j = 0; j < zoneTC.size() && Lc + j + 1 <= size_t(MaxZone); ++j) {
        ZonaATemperaturaCostante& z = p.ZoneATemperaturaCostante[Lc + j + 1];
        z.in_uso = QStringLiteral("S");
        z.temperatura_interna = 18;
        z.volume = zoneTC[j].area * zoneTC[j].altezza;
        z.numero_ricambi_aria = 0.5f;
        z.numero_ricambi_aria_zt = 0;
        z.zona_termica = 1;
        z.numeroEnt = zoneTC[j].n;
    }
    for (size_t j = 0; j < locali.size() && Lr + j + 1 <= size_t(MaxLocali); ++j) {
        Locale& l = p.Locali[Lr + j + 1];
        l.in_uso = QStringLiteral("S");
        l.temperatura_interna = 20;
        l.volume = locali[j].area * locali[j].altezza;
        l.area_pavimento = locali[j].area;
        l.numeroEntPianta = locali[j].n;
    }

    // The structures take the project's type 1; without one they have no
    // type (0), as the sheet shows and the file keeps any such structure.
    const int16_t tipo = InUso(p.StruttureEdilizieTipo[1].in_uso) ? int16_t(1) : int16_t(0);
    // A full list stops the structures; an outline that makes none (fewer
    // than three vertices) is passed over.
    for (const RigaSegmento& r : segmenti) {
        AltezzaElemento = r.altezza;
        int16_t nessuna = -1;
        const EsitoRecordPiano esito = CreaStrutturaDaSegmento(p, d, piano.LineaNordSud, r.X1, r.Y1, r.X2, r.Y2,
                                                               tipo, r.altezza, nessuna);
        if (!esito.avviso.isEmpty())
            break;
        if (esito.slot == 0)
            continue;
        p.StruttureDisperdenti[size_t(esito.slot)].handleDXF = r.handle;
        p.StruttureDisperdenti[size_t(esito.slot)].NumeroEntita = r.n;
    }
    bool piena = false;
    for (const auto& [tabella, terreno] : {std::pair{&pavimenti, true}, std::pair{&solai, false}})
        for (const int32_t n : *tabella) {
            if (piena)
                break;
            const EsitoRecordPiano esito = CreaStrutturaDaPolilinea(p, d, n, terreno, tipo);
            piena = !esito.avviso.isEmpty();
            if (esito.slot == 0)
                continue;
            p.StruttureDisperdenti[size_t(esito.slot)].handleDXF = NumeroHandle(d.Entities.Item(n)->Handle());
        }

    p.DatiGenerali.volume = 0;
    p.DatiGenerali.superficie = 0;
    for (const RigaContorno& v : volumi) {
        p.DatiGenerali.volume += v.area * v.altezza;
        p.DatiGenerali.superficie += v.perimetro * v.altezza + 2 * v.area;
    }

    AggiungiLayerPiano(d, contesto.comandi);
    if (porte.AggiornaProgetto)
        porte.AggiornaProgetto();
    return true;
}

bool mnuImportaDXF_Click(Progetto& p, PianoProgetto& piano, float& AltezzaElemento, const PorteImportaPiano& porte,
                         const ContestoPiano& contesto)
{
    CambiaCartellaCorrente(contesto.impostazioni.OpenDXFDir);
    const QString percorso = porte.ScegliFileDXF ? porte.ScegliFileDXF() : QString();
    if (percorso.isEmpty())
        return false;

    contesto.stato.LetturaDXFNonValida = false;
    Puntatore::Clessidra();
    contesto.barra.ImpostaTesto(1, QStringLiteral("Caricamento file DXF in corso..."));

    // The read keeps the plan as it was when it fails; its "not a DXF file"
    // is told here, once, not by the plan's own error handler.
    Drawkel& d = piano.Drawkel1;
    const auto gestore = d.Error;
    d.Error = [&gestore](int16_t& codice, QString& testo) {
        if (codice != 999 && gestore)
            gestore(codice, testo);
    };
    // A file without entities gives no plan to import.
    const DxfEsito esito = ReadDXF(d, percorso, {}, true);
    d.Error = gestore;
    contesto.stato.UltimoFileDXF = percorso;
    if (!esito.ok) {
        RipristinaPuntatore(contesto.barra);
        // A file cut short says where it ends; any other refusal is the plain one.
        MessaggioErrore(esito.ErrorCode == 62 ? MessaggioLetturaDxf(esito, QFileInfo(percorso).fileName())
                                              : MessaggioDXFNonValido);
        return false;
    }

    ScollegaPiano(p);
    piano.LineaNordSud = UltimaLineaNord(d);
    if (piano.Vista)
        piano.Vista->DisegnoLetto();
    ImpostaFormatoCoordinate(piano);
    Puntatore::Predefinito();
    TrovaStrutture(p, piano, AltezzaElemento, porte, contesto);
    if (porte.ControllaLayers)
        porte.ControllaLayers();
    Puntatore::Predefinito();
    contesto.barra.ImpostaTesto(1, QString());
    contesto.impostazioni.OpenDXFDir = CartellaDelFile(percorso);
    ScriviImpostazione(contesto.impostazioni, QStringLiteral("Settings"), QStringLiteral("OpenDXFDir"));
    if (piano.Vista)
        piano.Vista->ZoomExtents();
    return true;
}

} // namespace caldavia
