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
#include "platform/TestoNumeri.h"
#include "plan/ComandiPiano.h"
#include "plan/DrawkelClass.h"
#include "plan/GeometriaPiano.h"
#include "plan/LivelliPiano.h"
#include "plan/RecordPiano.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace caldavia {

namespace {


// The units of $INSUNITS the recognition converts, with their factor to
// metres.
struct UnitaDisegno {
    int16_t codice;
    double metri;
    const char* nome;
};
constexpr UnitaDisegno UnitaConvertite[] = {{1, 0.0254, "il pollice"},  {2, 0.3048, "il piede"},
                                            {4, 0.001, "il millimetro"}, {5, 0.01, "il centimetro"},
                                            {6, 1, "il metro"},          {14, 0.1, "il decimetro"}};

const UnitaDisegno* UnitaDi(int16_t insunits)
{
    for (const UnitaDisegno& u : UnitaConvertite)
        if (u.codice == insunits)
            return &u;
    return nullptr;
}

// The end message's word on the unit the drawing declares and the scale
// used; "" when it declares none. Whether the two disagree goes in avviso.
QString NotaUnita(int16_t insunits, double scala, bool& avviso)
{
    avviso = false;
    if (insunits == 0)
        return QString();
    const QString usata = FormatNumero(scala, QString());
    const UnitaDisegno* u = UnitaDi(insunits);
    if (!u)
        return QStringLiteral("Il disegno dichiara un'unità di misura che il programma non converte ($INSUNITS %1): "
                              "è stata usata la scala di %2 m per unità.")
            .arg(QString::number(insunits), usata);
    const QString unita = QStringLiteral("Il disegno dichiara come unità di misura %1 (1 unità = %2 m)")
                              .arg(QLatin1String(u->nome), FormatNumero(u->metri, QString()));
    if (float(scala) == float(u->metri))
        return unita + QStringLiteral(": è stata usata la scala di %1 m per unità.").arg(usata);
    avviso = true;
    return QStringLiteral("Attenzione! ") + unita
           + QStringLiteral(", ma è stata usata la scala di %1 m per unità: verificare le misure rilevate.").arg(usata);
}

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

// The drawing in metres: every layout's entities, as a new scale of the
// drawing scales them, the limits, the extents and the view window scaled by
// s about the origin. Returns how many entities kept as read could not follow
// the scale (they are no longer written back).
int32_t PortaInMetri(Drawkel& d, double s)
{
    const std::vector<bool> tenute = FigureConGruppiLetti(d);
    DrawkelClass::Instance().ScaleDrawingAbout(d, 0, 0, s, s);
    for (double* v : {&d.LIMMINx, &d.LIMMINy, &d.LIMMAXx, &d.LIMMAXy, &d.EXTMINx, &d.EXTMINy, &d.EXTMAXx,
                      &d.EXTMAXy, &d.MinX, &d.MinY, &d.MaxX, &d.MaxY})
        *v *= s;
    return FigureFermeDopo(d, tenute);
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

// A wall's line or an outline named in the end-of-import list: the entity
// number, and the handle when it has one.
QString NomeEntita(const DrawkelEntity& e, int32_t n)
{
    QString nome = QStringLiteral("entità n. ") + QString::number(n);
    if (!e.Handle().trimmed().isEmpty())
        nome += QStringLiteral(" (handle ") + e.Handle().trimmed() + QLatin1Char(')');
    return nome;
}

// The lines of the list, at most a few dozen named.
QString Elenco(const QStringList& voci)
{
    constexpr qsizetype massimo = 30;
    QString testo;
    for (qsizetype i = 0; i < voci.size() && i < massimo; ++i)
        testo += QStringLiteral("\n- ") + voci.at(i);
    if (voci.size() > massimo)
        testo += QStringLiteral("\n... e altre ") + QString::number(voci.size() - massimo) + QLatin1Char('.');
    return testo;
}

// The note of a drawing without outlines on VOLUME: the gross volume and
// its surface that the project keeps, "" when both are 0.
QString VolumeMantenuto(const TipoDatiGenerali& g)
{
    if (g.volume == 0 && g.superficie == 0)
        return QString();
    const QString maschera = QStringLiteral("########0.0#");
    return QStringLiteral("Il disegno non contiene contorni sul livello VOLUME: il volume lordo riscaldato (%1 m³) e "
                          "la superficie che lo racchiude (%2 m²) indicati nel progetto sono stati mantenuti.")
        .arg(FormatNumero(g.volume, maschera).trimmed(), FormatNumero(g.superficie, maschera).trimmed());
}

// The end of the recognition: the structures it made that no room holds,
// when the plan has rooms, the walls' lines it passed over, the entities
// that cannot follow the scale, and the volume kept (a note of its own when
// nothing else is told).
void SegnalaFineRiconoscimento(const Progetto& p, const Drawkel& d, const std::vector<int16_t>& nuove,
                               const QStringList& nonFiniti, int32_t fermi, QString mantenuti,
                               const QString& unita, bool unitaDiscorde)
{
    if (!unita.isEmpty() && !unitaDiscorde)
        mantenuti = mantenuti.isEmpty() ? unita : unita + QStringLiteral("\n\n") + mantenuti;
    bool conLocali = false;
    for (int n = 1; n <= MaxLocali && !conLocali; ++n) {
        const Locale& l = p.Locali[size_t(n)];
        conLocali = InUso(l.in_uso) && l.numeroEntPianta >= 1 && l.numeroEntPianta <= d.Entities.Count();
    }
    QStringList senzaLocale;
    for (const int16_t j : nuove) {
        if (!conLocali)
            break;
        const StrutturaEdilizia& s = p.StruttureDisperdenti[size_t(j)];
        if (!InUso(s.in_uso) || s.locale != 0 || s.NumeroEntita < 1 || s.NumeroEntita > d.Entities.Count())
            continue;
        const DrawkelEntity& e = *d.Entities.Item(s.NumeroEntita);
        const SignificatoLivello cosa = SignificatoDelLivello(e.LayerName());
        QString voce = QStringLiteral("struttura n. ") + QString::number(j);
        if (e.EntityType() == QLatin1String("LINE")) {
            const QString maschera = QStringLiteral("##0.00");
            voce += QStringLiteral(", parete da (%1; %2) a (%3; %4)")
                        .arg(FormatNumero(e.X0(), maschera).trimmed(), FormatNumero(e.Y0(), maschera).trimmed(),
                             FormatNumero(e.X1(), maschera).trimmed(), FormatNumero(e.Y1(), maschera).trimmed());
        } else {
            voce += cosa == SignificatoLivello::Terreno ? QStringLiteral(", pavimento") : QStringLiteral(", solaio");
            voce += QStringLiteral(", ") + NomeEntita(e, s.NumeroEntita);
        }
        senzaLocale << voce;
    }
    QString testo;
    if (!senzaLocale.isEmpty())
        testo += QStringLiteral("Attenzione! Le seguenti strutture disperdenti rilevate dal disegno non appartengono "
                                "a nessun locale:") + Elenco(senzaLocale);
    if (!nonFiniti.isEmpty()) {
        if (!testo.isEmpty())
            testo += QStringLiteral("\n\n");
        testo += QStringLiteral("Attenzione! Le seguenti linee del livello STRUTTUR non sono state importate perché le "
                                "loro coordinate, nella scala indicata, non sono numeri finiti:") + Elenco(nonFiniti);
    }
    if (const QString avviso = AvvisoFigureFermeAllaScala(fermi); !avviso.isEmpty()) {
        if (!testo.isEmpty())
            testo += QStringLiteral("\n\n");
        testo += avviso;
    }
    if (unitaDiscorde)
        testo = testo.isEmpty() ? unita : unita + QStringLiteral("\n\n") + testo;
    if (testo.isEmpty()) {
        if (!mantenuti.isEmpty())
            MessaggioInformazione(mantenuti);
        return;
    }
    if (!mantenuti.isEmpty())
        testo += QStringLiteral("\n\n") + mantenuti;
    MessaggioAttenzione(testo);
}

} // namespace

std::optional<double> ScalaDellUnita(int16_t insunits)
{
    if (const UnitaDisegno* u = UnitaDi(insunits))
        return u->metri;
    return std::nullopt;
}

QString ScalaProposta(const Drawkel& d)
{
    return FormatNumero(ScalaDellUnita(d.INSUNITS).value_or(1), QString());
}

QString RifiutoScalaImportazione(double scala)
{
    return scala > 0 && scala <= ScalaMassimaImportazione ? QString() : MessaggioScalaImportazione;
}

QString RifiutoAltezzaImportazione(double altezza)
{
    return altezza > 0 && altezza <= AltezzaMassimaImportazione ? QString() : MessaggioAltezzaImportazione;
}

QString RifiutoScalaDelDisegno(const Drawkel& d, double scala)
{
    const DrawkelBox box = d.DrawingExtents(DrawkelTransform{});
    const double massimo = std::max({std::abs(box.MinX), std::abs(box.MaxX), std::abs(box.MinY), std::abs(box.MaxY)});
    if (std::isfinite(float(massimo * scala)) && std::isfinite(float(massimo)))
        return QString();
    return QStringLiteral("Attenzione! Con la scala %1 le coordinate del disegno supererebbero i valori ammessi: "
                          "indicare una scala più piccola.")
        .arg(FormatNumero(scala, QString()));
}

bool TrovaStrutture(Progetto& p, PianoProgetto& piano, float& AltezzaElemento, const PorteImportaPiano& porte,
                    const ContestoPiano& contesto)
{
    Drawkel& d = piano.Drawkel1;
    piano.LineaNordSud = UltimaLineaNord(d);
    const auto chiedi = [&porte](const QString& etichetta, const QString& testo) {
        return porte.inboxs ? porte.inboxs(etichetta, testo) : QString();
    };

    double s = 1;
    for (;;) {
        const QString scala = chiedi(QStringLiteral("Scala del disegno:\r\n\r\n1 unità di misura uguale a [m]\r\n\r\n"
                                                    "(Selezionare annulla per importare solamente il disegno)"),
                                     ScalaProposta(d));
        if (scala.isEmpty())
            return false;
        s = FattoreDigitato(scala).value_or(0);
        QString rifiuto = RifiutoScalaImportazione(s);
        if (rifiuto.isEmpty())
            rifiuto = RifiutoScalaDelDisegno(d, s);
        if (rifiuto.isEmpty())
            break;
        MessaggioErrore(rifiuto);
    }
    // Annulla leaves the structures and zones without a height of their own
    // at 0; a typed height is checked against its range.
    float h0 = 0;
    for (;;) {
        const QString altezza =
            chiedi(QStringLiteral("Altezza delle strutture edilizie o delle zone rilevate dal disegno per le quali non "
                                  "è stata specificata nel programma CAD [m]"),
                   QString());
        if (altezza.isEmpty())
            break;
        const double h = std::abs(valore_numerico(altezza));
        if (const QString rifiuto = RifiutoAltezzaImportazione(h); !rifiuto.isEmpty()) {
            MessaggioErrore(rifiuto);
            continue;
        }
        h0 = float(h);
        break;
    }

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

    bool unitaDiscorde = false;
    const QString unita = NotaUnita(d.INSUNITS, s, unitaDiscorde);
    int32_t fermi = 0;
    if (s != 1) {
        fermi = PortaInMetri(d, s);
        for (float& v : piano.LineaNordSud)
            v = float(v * s);
        // Its lengths are metres now: a recognition run again proposes 1.
        d.INSUNITS = 6;
    }

    std::vector<RigaSegmento> segmenti;
    QStringList nonFiniti; // the walls' lines passed over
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
            const float x1 = float(e.X0()), y1 = float(e.Y0()), x2 = float(e.X1()), y2 = float(e.Y1());
            if (!SegmentoFinito(x1, y1, x2, y2, h)) {
                nonFiniti << NomeEntita(e, n);
                continue;
            }
            e.SetThickness(h);
            segmenti.push_back({x1, y1, x2, y2, h, NumeroHandle(e.Handle()), n});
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

    // The zones hold what the same outlines drawn on the plan give.
    for (size_t j = 0; j < zone.size() && Lz + j + 1 <= size_t(MaxZone); ++j) {
        ZonaTermica& z = p.ZoneTermiche[Lz + j + 1];
        z.in_uso = QStringLiteral("S");
        z.numeroEnt = zone[j].n;
        ScriviZonaTermicaDelPiano(z, zone[j].area, zone[j].perimetro, zone[j].altezza);
    }
    for (size_t j = 0; j < zoneNR.size() && Ln + j + 1 <= size_t(MaxZone); ++j) {
        ZonaNonRiscaldata& z = p.ZoneNonRiscaldate[Ln + j + 1];
        z.in_uso = QStringLiteral("S");
        z.numeroEnt = zoneNR[j].n;
        ScriviZonaNRDelPiano(z, zoneNR[j].area, zoneNR[j].altezza);
    }
    for (size_t j = 0; j < zoneTC.size() && Lc + j + 1 <= size_t(MaxZone); ++j) {
        ZonaATemperaturaCostante& z = p.ZoneATemperaturaCostante[Lc + j + 1];
        z.in_uso = QStringLiteral("S");
        z.numeroEnt = zoneTC[j].n;
        ScriviZonaTCostDelPiano(z, zoneTC[j].area, zoneTC[j].altezza);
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
    // A line along several rooms: the line keeps its first piece, each other
    // piece is a copy of it appended to the drawing.
    std::vector<int16_t> nuove; // the structures made, in order
    bool pienaSegmenti = false;
    for (const RigaSegmento& r : segmenti) {
        AltezzaElemento = r.altezza;
        const std::vector<TrattoSegmento> tratti = TrattiNeiLocali(p, d, r.X1, r.Y1, r.X2, r.Y2);
        for (size_t i = 0; i < tratti.size() && !pienaSegmenti; ++i) {
            const TrattoSegmento& t = tratti[i];
            if (i > 0 && PrimaStrutturaLibera(p) == 0)
                break;
            int32_t n = r.n;
            int32_t handle = r.handle;
            if (tratti.size() > 1) {
                if (i > 0) {
                    DrawkelClass::Instance().AddLine(d, t.X1, t.Y1, 0, t.X2, t.Y2, 0);
                    n = d.Entities.Count();
                    DrawkelClass::Instance().CopyEntity(d, r.n, n);
                    d.Entities.Item(n)->SetHandle(d.NewHandle());
                    handle = NumeroHandle(d.Entities.Item(n)->Handle());
                }
                DrawkelEntity& linea = *d.Entities.Item(n);
                linea.SetX0(t.X1), linea.SetY0(t.Y1), linea.SetX1(t.X2), linea.SetY1(t.Y2);
            }
            int16_t nessuna = -1;
            const EsitoRecordPiano esito = CreaStrutturaDaSegmento(p, d, piano.LineaNordSud, t.X1, t.Y1, t.X2, t.Y2,
                                                                   tipo, r.altezza, nessuna);
            pienaSegmenti = !esito.avviso.isEmpty();
            if (esito.slot == 0)
                continue;
            nuove.push_back(esito.slot);
            StrutturaEdilizia& st = p.StruttureDisperdenti[size_t(esito.slot)];
            st.handleDXF = handle;
            st.NumeroEntita = n;
            if (tratti.size() > 1)
                st.locale = t.locale;
        }
        if (pienaSegmenti)
            break;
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
            p.StruttureDisperdenti[size_t(esito.slot)].locale = LocaleCheContienePolilinea(p, d, n);
            nuove.push_back(esito.slot);
        }

    // The outlines on VOLUME give the gross volume and its surface; a drawing
    // without any says nothing of them, and the project's stay.
    QString mantenuti;
    if (!volumi.empty()) {
        p.DatiGenerali.volume = 0;
        p.DatiGenerali.superficie = 0;
        for (const RigaContorno& v : volumi) {
            p.DatiGenerali.volume += v.area * v.altezza;
            p.DatiGenerali.superficie += v.perimetro * v.altezza + 2 * v.area;
        }
    } else {
        mantenuti = VolumeMantenuto(p.DatiGenerali);
    }

    AggiungiLayerPiano(d, contesto.comandi);
    if (porte.AggiornaProgetto)
        porte.AggiornaProgetto();
    SegnalaFineRiconoscimento(p, d, nuove, nonFiniti, fermi, mantenuti, unita, unitaDiscorde);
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
    // The drawing is shown whole from its first picture on.
    if (piano.Vista)
        piano.Vista->DisegnoImportato();
    ImpostaFormatoCoordinate(piano);
    Puntatore::Predefinito();
    TrovaStrutture(p, piano, AltezzaElemento, porte, contesto);
    if (porte.ControllaLayers)
        porte.ControllaLayers();
    Puntatore::Predefinito();
    contesto.barra.ImpostaTesto(1, QString());
    contesto.impostazioni.OpenDXFDir = CartellaDelFile(percorso);
    ScriviImpostazione(contesto.impostazioni, QStringLiteral("Settings"), QStringLiteral("OpenDXFDir"));
    return true;
}

} // namespace caldavia
