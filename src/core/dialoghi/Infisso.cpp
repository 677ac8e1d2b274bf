#include "core/dialoghi/Infisso.h"

#include "platform/TestoNumeri.h"

#include <cmath>

namespace caldavia {

namespace {

const char* const NomiIngressi[8] = {"a", "h", "L", "b", "c", "d", "e", "f"};
const char* const TitoliRisultati[6] = {"Area totale [m²]",    "Area vetro [m²]",        "Area telaio [m²]",
                                        "Perimetro vetro [m]", "Perimetro pannello [m]", "Area pannello [m²]"};
const QString MascheraIngresso = QStringLiteral("#####0.000");

QString testo(int i)
{
    return ModelloDialogo::NomeIndice(QStringLiteral("Text1"), i);
}

} // namespace

DatiInfisso DatiInfissoDi(const Serramento& s, const PannelloSerramento& p)
{
    DatiInfisso d;
    d.AreaVetro = s.area_vetro;
    d.AreaTelaio = s.area_telaio;
    d.PerimetroVetro = s.perimetro_vetro;
    d.AreaPannello = p.area_pannello;
    d.PerimetroPannello = p.perimetro_pannello;
    d.IndiceTipoVetrata = s.tipo_vetrata;
    d.IndiceTipoEmissivita = s.tipo_emiss;
    d.IndiceTipoDimensioni = s.tipo_dimensioni;
    d.IndiceTipoGas = s.tipo_gas;
    d.IndiceTipoTelaio = s.tipo_telaio;
    return d;
}

void RiportaDimensioniInfisso(const DatiInfisso& d, Serramento& s, PannelloSerramento& p)
{
    s.area_vetro = d.AreaVetro;
    s.area_telaio = d.AreaTelaio;
    s.perimetro_vetro = d.PerimetroVetro;
    p.area_pannello = d.AreaPannello;
    p.perimetro_pannello = d.PerimetroPannello;
}

std::optional<float> ValoreInfisso(const DatiInfisso& d)
{
    switch (d.TipoValore) {
    case 0: return d.AreaVetro;
    case 1: return d.AreaTelaio;
    case 2: return d.PerimetroVetro;
    case 3: return d.AreaPannello;
    case 4: return d.PerimetroPannello;
    default: return std::nullopt;
    }
}

AreeInfisso calcola_aree_infisso(const std::array<float, 8>& x)
{
    const float a = x[0], h = x[1], L = x[2], b = x[3], c = x[4], d = x[5], e = x[6], f = x[7];
    const float W = L - a - b - c;
    const float H = h - d - e - f;
    AreeInfisso r;
    r.totale = h * L;
    r.telaio = (h - d - e) * (a + b + c) + L * (d + e);
    r.pannello = W * f;
    r.vetro = std::fabs(r.totale - r.telaio - r.pannello);
    if (b > 0) {
        r.perimetroVetro = 4 * H + 2 * W;
        r.perimetroPannello = 2 * W + 4 * f;
    } else {
        r.perimetroVetro = 2 * H + 2 * W;
        r.perimetroPannello = 2 * W + 2 * f;
    }
    if (f == 0)
        r.perimetroPannello = 0;
    for (float* v : {&r.totale, &r.vetro, &r.telaio, &r.perimetroVetro, &r.perimetroPannello, &r.pannello})
        if (*v < 0)
            *v = 0;
    return r;
}

DialogoInfisso::DialogoInfisso(const ContestoNumeri& numeri, const DatiInfisso& dati)
    : Dialogo(QStringLiteral("infisso"), QStringLiteral("Calcolo dell'area del vetro, del telaio e del pannello")),
      Dati(dati), numeri_(numeri)
{
    Cornice(QStringLiteral("Frame1"), QString());
    for (int i = 0; i < 8; ++i) {
        Etichetta(NomeIndice(QStringLiteral("Label1"), i), QStringLiteral("%1 [m]").arg(QLatin1String(NomiIngressi[i])),
                  QStringLiteral("Frame1"));
        Casella(testo(i), QStringLiteral("Frame1"), true).testo = FormatNumero(0, MascheraIngresso);
    }
    Immagine(QStringLiteral("Image2"), QStringLiteral("infisso"), QString(), true);
    Cornice(QStringLiteral("Frame2"), QString());
    // Each row of three titles above its three results.
    for (int riga = 0; riga < 2; ++riga) {
        for (int i = 3 * riga; i < 3 * riga + 3; ++i)
            Etichetta(NomeIndice(QStringLiteral("Label3"), i), QString::fromUtf8(TitoliRisultati[i]),
                      QStringLiteral("Frame2"), i % 3 != 0);
        for (int i = 3 * riga; i < 3 * riga + 3; ++i)
            Risultato(NomeIndice(QStringLiteral("csLabel1"), i), QStringLiteral("Frame2"), i % 3 != 0);
    }
    PulsantiOkAnnulla();
    ricalcola();
}

void DialogoInfisso::ricalcola()
{
    aree_ = calcola_aree_infisso(x_);
    const float valori[6] = {aree_.totale, aree_.vetro, aree_.telaio, aree_.perimetroVetro, aree_.perimetroPannello,
                             aree_.pannello};
    for (int i = 0; i < 6; ++i)
        MostraNumero(NomeIndice(QStringLiteral("csLabel1"), i), valori[i], QStringLiteral("#####0.0##"));
    OkSeNonVuoto(QStringLiteral("csLabel1(0)"));
}

void DialogoInfisso::suFuoco(const QString& nome)
{
    for (int i = 0; i < 8; ++i)
        if (nome == testo(i))
            MostraNumero(nome, x_[size_t(i)], MascheraIngresso);
}

void DialogoInfisso::suUscita(const QString& nome)
{
    int i = 0;
    while (i < 8 && nome != testo(i))
        ++i;
    if (i == 8)
        return;
    const float a = x_[0], h = x_[1], L = x_[2], b = x_[3], c = x_[4], d = x_[5], e = x_[6];
    const float massimi[8] = {L - b - c, 100, 100, L - a - c, L - a - b, h - e, h - d, h - d - e};
    RegolaNumero r;
    r.minimo = -0.001;
    r.massimo = massimi[i];
    r.etichetta = QStringLiteral("Valore di '%1'").arg(QLatin1String(NomiIngressi[i]));
    r.maschera = MascheraIngresso;
    r.verifica = i == 3 ? VerificaIntervallo::Singolo : VerificaIntervallo::Intervallo;
    LeggiCampo(numeri_, nome, r, x_[size_t(i)]);
    ricalcola();
}

void DialogoInfisso::suClic(const QString& nome)
{
    if (Ok(nome)) {
        Dati.AreaVetro = aree_.vetro;
        Dati.AreaTelaio = aree_.telaio;
        Dati.AreaPannello = aree_.pannello;
        Dati.PerimetroVetro = aree_.perimetroVetro;
        Dati.PerimetroPannello = aree_.perimetroPannello;
        Chiudi(EsitoDialogo::Ok, QStringLiteral("ok"));
    } else if (Annulla(nome)) {
        Chiudi(EsitoDialogo::Annulla, QString());
    }
}

} // namespace caldavia
