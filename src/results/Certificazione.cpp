/*
 * Runs the calculation for the open project and fills the certification pages with captions, tabs,
 * drawings and grids. The constructor gives the pages captions to show before any run, and each
 * fill then replaces those that depend on the unit or on the generator.
 * MostraRisultatiCertificazione is the whole path: it stores the index unit, calculates, then
 * fills. Within a fill the number format goes into the pages first, because the label texts and
 * the building grids take it from there.
 */
#include "results/CertificazioneInterna.h"

#include "calc/Calcolo.h"
#include "core/DocumentoProgetto.h"
#include "core/Impostazioni.h"
#include "core/StatoApplicazione.h"
#include "platform/TestoNumeri.h"

namespace caldavia {

namespace {

const QString EtaG = QStringLiteral("η<sub>g</sub>");

} // namespace

const std::array<QString, NumeroImmaginiCertificazione>& NomiImmaginiCertificazione()
{
    // Built on the first call and shared by reference afterwards, so callers get the same array
    // each time.
    static const std::array<QString, NumeroImmaginiCertificazione> nomi{
        QStringLiteral("Picture1"), QStringLiteral("Picture4"),
        QStringLiteral("PicPrestazioneGlobale"), QStringLiteral("Picture2"),
        QStringLiteral("Picture3"), QStringLiteral("PicCruscottoRaffrescaemto"),
        QStringLiteral("PicCruscottoGlobale")};
    return nomi;
}

PagineCertificazione::PagineCertificazione(double dpiImmagini)
{
    // Gives the pages a mask and a divisor from the start, so that no number is divided by an
    // unset factor before the first fill.
    const FormatoEnergie e = FormatoEnergiePer(QString(), false);
    FormatoEnergia = e.maschera;
    FattoreEnergia = e.fattore;
    // Reserving the full count keeps the pictures already added from being moved while the rest
    // are built.
    Immagini.reserve(NumeroImmaginiCertificazione);
    for (int i = 0; i < NumeroImmaginiCertificazione; ++i)
        Immagini.emplace_back(dpiImmagini);

    // The captions of the form, before a fill sets those that carry units.
    const std::pair<int, QString> captions[] = {
        {0, QStringLiteral("Indice dell'involucro edilizio (EPi,inv)  [kWh/m² anno]")},
        {1, QStringLiteral("S/V [1/m]")},
        {2, QStringLiteral("Volume totale riscaldato [m³]")},
        {3, QStringLiteral("Fabbisogno di energia termica utile per la climatizzazione invernale [MJ]")},
        {4, EtaG},
        {5, EtaG},
        {8, QStringLiteral("Fabbisogno di energia termica utile per la climatizzazione estiva [MJ]")},
        {9, QStringLiteral("Fabbisogno di energia termica utile per la produzione di ACS [MJ]")},
        {16, QStringLiteral("η")},
        {17, QStringLiteral("100%")},
        {18, QStringLiteral("η")},
        {19, QStringLiteral("30%")},
        {20, QStringLiteral("Indice di prestazione energetica EPi")},
        {21, QStringLiteral("Rendimento globale medio stagionale")},
        {22, QStringLiteral("Indice di prestazione energetica per la climatizzazione estiva EPe")},
        {23, QStringLiteral("Qualità prestazionale dell'involucro per il raffrescamento")},
        {29, QStringLiteral("Rendimento termico utile al 30% della potenza utile nominale")},
        {30, QStringLiteral("Rendimento termico utile al 100% della potenza utile nominale")},
        {34, QStringLiteral("Indice di prestazione energetica per la climatizzazione invernale EPi")},
        {35, QStringLiteral("Indice di prestazione energetica per la climatizzazione invernale EPi")},
        {39, QStringLiteral("Indice di prestazione energetica per acqua calda sanitaria EPacs")},
        {40, QStringLiteral("Indice di prestazione energetica per la climatizzazione estiva EPe")},
        {41, QStringLiteral("Indice di prestazione energetica globale EPgl")},
        {44, QStringLiteral("Indice di prestazione energetica per la climatizzazione estiva EPe")},
        {46, QStringLiteral("Emissioni di CO2 [kg/m² anno]")},
        {47, QStringLiteral("Indice dell'involucro edilizio (EPi,inv)")},
    };
    // The number in each pair is the label's index. Labels not listed keep their default caption,
    // and a new entry must stay within the size of Label1.
    for (const auto& [indice, testo] : captions)
        Label1[size_t(indice)].Caption = testo;
    // This pair stays hidden until a fill finds a project without generator.
    Label1[0].Visible = Label2[0].Visible = false;
}

void mostra_disegni(const Progetto& p, const ParametriCalcolo& parametri, const QString& unita, int colore,
                    PagineCertificazione& pagine)
{
    auto& im = pagine.Immagini;
    DisegnaEtichettaRiscaldamento(p, parametri, unita, colore, im[Picture1]);
    DisegnaEtichettaAcquaCalda(p, unita, colore, im[Picture4]);
    DisegnaEtichettaGlobale(p, unita, colore, im[PicPrestazioneGlobale]);
    // These four are emptied here so that a new run starts on blank pictures; the functions that
    // draw on them below are given an origin, 0, 0, within the picture.
    for (int i : {Picture2, Picture3, PicCruscottoRaffrescaemto, PicCruscottoGlobale})
        im[size_t(i)].Cls();
    DisegnaPrestazioneRiscaldamento(p, unita, colore, im[Picture2], 0, 0);
    DisegnaPrestazioneAcquaCalda(p, unita, colore, im[Picture3], 0, 0);
    DisegnaPrestazioneRaffrescamento(p, unita, colore, im[PicCruscottoRaffrescaemto], 0, 0);
    DisegnaPrestazioneGlobale(p, unita, colore, im[PicCruscottoGlobale], 0, 0);
}

void RiempiRisultatiCertificazione(const Progetto& p, const QString& u_misura, const QString& unitaIndice,
                                   const ParametriCalcolo& parametri, PagineCertificazione& pagine,
                                   int larghezzaNoteTwips)
{
    // Set again on every fill, because MostraScambiZone writes the zones' mask into the same two
    // fields. Everything below that formats an energy relies on it.
    const FormatoEnergie e = FormatoEnergiePer(u_misura, false);
    pagine.FormatoEnergia = e.maschera;
    pagine.FattoreEnergia = e.fattore;
    const QString& tipog = p.DatiGenerali.tipog;

    pagine.vsIndexTab4 = CaptionVsIndexTab4;
    pagine.vsIndexTab2 = QStringLiteral("Fabbisogno energetico|Rendimenti|Verifiche|Note");
    // Every run sets what the generator's kind decides, so that another
    // generator in the same window shows its own pages.
    const bool senzaGeneratore = tipog == QLatin1String("A");
    // Kind "A" hides the generator's tab, takes "Rendimenti" out of the tab list and shows the
    // first label pair. Since the full list is assigned just before, changing from "A" to another
    // kind brings the page back.
    pagine.vsIndexTab3Visibile = !senzaGeneratore;
    if (senzaGeneratore)
        pagine.vsIndexTab2 = QStringLiteral("Fabbisogno energetico|Verifiche|Note");
    pagine.Label1[0].Visible = pagine.Label2[0].Visible = senzaGeneratore;

    auto& L1 = pagine.Label1;
    // Captions are written anew from the full text and not extended, so repeated fills don't pile
    // up units.
    L1[34].Caption = QStringLiteral("Indice di prestazione energetica per la climatizzazione invernale EPi ") + unitaIndice;
    L1[39].Caption = QStringLiteral("Indice di prestazione energetica per acqua calda sanitaria EPacs ") + unitaIndice;
    L1[40].Caption = QStringLiteral("Indice di prestazione energetica per la climatizzazione estiva EPe ") + unitaIndice;
    L1[41].Caption = QStringLiteral("Indice di prestazione energetica globale EPgl ") + unitaIndice;
    L1[47].Caption = QStringLiteral("Indice dell'involucro edilizio (EPi,inv) ") + unitaIndice;
    // Gives " [kWh]" for kWh, with the leading space that separates it from the caption.
    const QString unita = QLatin1String(" [") + u_misura + QLatin1Char(']');
    L1[3].Caption = QStringLiteral("Fabbisogno di energia termica utile per la climatizzazione invernale") + unita;
    L1[8].Caption = QStringLiteral("Fabbisogno di energia termica utile per la climatizzazione estiva") + unita;
    L1[9].Caption = QStringLiteral("Fabbisogno di energia termica utile per la produzione di ACS") + unita;
    // These two repeat other captions, so they must be copied after 34 and 40 have received their
    // unit.
    L1[35].Caption = L1[34].Caption;
    L1[44].Caption = L1[40].Caption;
    // Only kind "C" gets the full tab list; any other kind shows a single COP page, which for "A"
    // remains hidden.
    pagine.vsIndexTab3 = tipog == QLatin1String("C") ? CaptionVsIndexTab3 : QStringLiteral("COP");

    // Reads divisor and mask from the pages, so the labels agree with the building grids filled
    // further down.
    const auto energia = [&](float v) { return FormatNumero(double(v) / pagine.FattoreEnergia, pagine.FormatoEnergia); };
    pagine.Label2[3].Caption = energia(p.Qp_H_tot);
    pagine.Label2[6].Caption = energia(p.Q_C_edificio_totale);
    pagine.Label2[7].Caption = energia(p.Qp_W_tot);

    mostra_disegni(p, parametri, unitaIndice, 1, pagine);
    // Takes the energy format stored at the top of this function; running it earlier would show
    // the numbers in the previous unit's format.
    RiempiBilancioEdificio(p, u_misura, pagine);
    RiempiVerifiche(p, pagine, larghezzaNoteTwips);
    RiempiRinnovabili(p, u_misura, pagine);
}

void MostraRisultatiCertificazione(DocumentoProgetto& documento, ImpostazioniUtente& impostazioni,
                                   const ServiziMotoreCalcolo& servizi, PagineCertificazione& pagine,
                                   int larghezzaNoteTwips)
{
    // The reference is taken before the calculation and read after it, so the run must leave the
    // same project open.
    const Progetto& p = documento.Aperto();
    // Kept in the document's selections before the run and passed from there to the fill, so both
    // work with the same index unit.
    documento.Selezioni.UnitaIndiceEP = UnitaIndicePer(p);
    esegui_calcoli(documento, impostazioni, servizi);
    // The run receives the settings as modifiable, so the unit and the parameters for the drawings
    // are read from them only afterwards.
    RiempiRisultatiCertificazione(p, impostazioni.u_misura, documento.Selezioni.UnitaIndiceEP,
                                  ParametriCalcoloDa(impostazioni), pagine, larghezzaNoteTwips);
}

} // namespace caldavia
