#include "calc/Formule.h"

#include "calc/FunzioniNumeriche.h"
#include "core/ProgettoModello.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace caldavia {

namespace {

double entro(double v, double minimo, double massimo)
{
    return std::clamp(v, minimo, massimo);
}

// Line through (x1, y1), (x2, y2) at x, in double precision; y1 when the two
// values are equal.
double retta(double y1, double x1, double y2, double x2, double x)
{
    if (y1 == y2 || x1 == x2)
        return y1;
    return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}

} // namespace

const GiorniMesi& giorni_mese_anno()
{
    static const GiorniMesi giorni{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return giorni;
}

GiorniMesi giorni_riscaldamento(int s, int d1, int e, int d2)
{
    GiorniMesi gg{};
    if (s < 1 || s > 12 || e < 1 || e > 12)
        return gg;
    const GiorniMesi& N = giorni_mese_anno();
    if (s == e && d2 >= d1) {
        gg[s] = d2 - d1 + 1;
        return gg;
    }
    // From d1 of month s through the following months to d2 of month e, going
    // round the new year when e comes before s (or is s itself).
    gg[s] = N[s] - d1 + 1;
    for (int m = s % 12 + 1; m != e; m = m % 12 + 1)
        gg[m] = N[m];
    gg[e] += d2;
    return gg;
}

double valore_mese_periodo(int m, const GiorniMesi& gg, const Mesi& v)
{
    const GiorniMesi& N = giorni_mese_anno();
    if (m < 1 || m > 12 || gg[m] == 0)
        return 0.0;
    if (gg[m] == N[m])
        return v[m];
    const int prec = m == 1 ? 12 : m - 1;
    const int succ = m == 12 ? 1 : m + 1;
    if (gg[prec] > 0 && gg[succ] == 0) // the period ends inside the month
        return retta(v[prec], -gg[prec], v[m], N[m], gg[m]);
    if (gg[prec] == 0 && gg[succ] > 0) // the period begins inside the month
        return retta(v[succ], -N[succ], v[m], N[m], N[m] - 15);
    return v[m];
}

std::optional<double> flusso_apporti_interni(const QString& categoria, double Af)
{
    const QString c = categoria.trimmed();
    if (c == QLatin1String("E.1(1) collegi, case di pena, conventi e caserme") ||
        c == QLatin1String("E.1(1) esclusi collegi, case di pena, conventi e caserme") ||
        c == QLatin1String("E.1(2)"))
        return Af > 170 ? 450.0 : 5.294 * Af - 0.01557 * Af * Af;
    struct Voce {
        const char* categorie;
        double q; // W/m²
    };
    static const Voce voci[] = {{"E.1(3) E.2 E.8", 6}, {"E.3 E.4(1) E.4(2) E.5", 8}, {"E.4(3) E.6(1)", 10},
                                {"E.6(2)", 5},         {"E.6(3) E.7", 4}};
    for (const Voce& v : voci)
        if (QString::fromLatin1(v.categorie).split(QLatin1Char(' ')).contains(c))
            return v.q * Af;
    return std::nullopt;
}

double fattore_utilizzazione_apporti(double gamma, double a)
{
    if (gamma <= 0)
        return 1.0;
    if (gamma == 1)
        return a + 1 != 0 ? entro(a / (a + 1), 0, 1) : 0.0;
    // (1 - g^a) / (1 - g^(a+1)); above 1 written in 1/g, which stays finite.
    double eta;
    if (gamma < 1) {
        const double den = 1 - std::pow(gamma, a + 1);
        eta = den != 0 ? (1 - std::pow(gamma, a)) / den : 0.0;
    } else {
        const double s = 1 / gamma;
        const double sa1 = std::pow(s, a + 1);
        eta = sa1 != 1 ? (sa1 - s) / (sa1 - 1) : 0.0;
    }
    return std::isfinite(eta) ? entro(eta, 0, 1) : 0.0;
}

double fattore_utilizzazione_dispersioni(double gamma, double a)
{
    if (gamma <= 0)
        return 1.0;
    return fattore_utilizzazione_apporti(1 / gamma, a);
}

BilancioMese bilancio_riscaldamento(double L, double G, double Cm, double H)
{
    BilancioMese b;
    if (!(L > 0))
        return b;
    b.gamma = G / L;
    const double tau = H > 0 ? Cm / 3.6 / H : 0.0; // h
    const double aH = 1 + tau / 15;
    b.eta = fattore_utilizzazione_apporti(b.gamma, aH);
    b.Q = L - b.eta * G;
    return b;
}

double trasmittanza_con_chiusura(double U, double R)
{
    const double Us = U > 0 ? 1 / (1 / U + R) : 0.0;
    return 0.4 * U + 0.6 * Us;
}

double extraflusso_cielo(bool orizzontale, double Rse, double A, double U)
{
    return (orizzontale ? 1.0 : 0.5) * Rse * A * U * 4.5 * 11;
}

double capacita_areica_interna(const std::vector<StratoTermico>& strati, double Rsi, double Rse)
{
    using C = std::complex<double>;
    struct M {
        C a11, a12, a21, a22;
        M operator*(const M& o) const
        {
            return {a11 * o.a11 + a12 * o.a21, a11 * o.a12 + a12 * o.a22, a21 * o.a11 + a22 * o.a21,
                    a21 * o.a12 + a22 * o.a22};
        }
    };
    constexpr double periodo = 86400.0; // s
    const auto resistenza = [](double R) { return M{1.0, -R, 0.0, 1.0}; };

    M T{1.0, 0.0, 0.0, 1.0};
    for (const StratoTermico& s : strati) {
        const double d = s.spessore;
        const double lambda = s.conducibilita != 0 ? s.conducibilita : s.conduttanza * d;
        const double capacita = s.densita * s.calore_specifico * 1000; // J/(m³ K)
        if (lambda > 0 && d > 0 && capacita > 0) {
            const double delta = std::sqrt(lambda * periodo / (std::numbers::pi * capacita));
            const double xi = d / delta;
            const double ch = std::cosh(xi), sh = std::sinh(xi), co = std::cos(xi), si = std::sin(xi);
            const C z11(ch * co, sh * si);
            const C z12 = -delta / (2 * lambda) * C(sh * co + ch * si, ch * si - sh * co);
            const C z21 = -lambda / delta * C(sh * co - ch * si, sh * co + ch * si);
            T = M{z11, z12, z21, z11} * T;
        } else if (lambda > 0 && d > 0) {
            T = resistenza(d / lambda) * T;
        } else if (s.conducibilita == 0 && s.conduttanza > 0) {
            T = resistenza(1 / s.conduttanza) * T;
        }
    }
    const M Z = resistenza(Rse) * T * resistenza(Rsi);
    const double z12 = std::abs(Z.a12);
    if (!(z12 > 0))
        return 0.0;
    const double k = periodo / (2 * std::numbers::pi) * std::abs(Z.a11 - 1.0) / z12 / 1000;
    return std::isfinite(k) ? k : 0.0;
}

double rendimento_emissione_prospetto(double carico, int tipoAltezza, int terminale, int tipoParete,
                                      int mandataMax65)
{
    // Prospetto 17, rooms up to 4 m: [terminal][load column].
    static constexpr float fino4[9][3] = {{0.95f, 0.94f, 0.92f}, {0.96f, 0.95f, 0.92f}, {0.96f, 0.95f, 0.94f},
                                          {0.94f, 0.93f, 0.92f}, {0.94f, 0.92f, 0.90f}, {0.99f, 0.98f, 0.97f},
                                          {0.98f, 0.96f, 0.94f}, {0.97f, 0.95f, 0.93f}, {0.97f, 0.95f, 0.93f}};
    // Prospetto 18, higher rooms: [terminal][height class 4-6, 6-10, 10-14 m][load column].
    static constexpr float alti[7][3][3] = {
        {{0.97f, 0.95f, 0.93f}, {0.96f, 0.94f, 0.92f}, {0.95f, 0.93f, 0.91f}},
        {{0.96f, 0.94f, 0.92f}, {0.95f, 0.93f, 0.91f}, {0.94f, 0.92f, 0.90f}},
        {{0.98f, 0.96f, 0.94f}, {0.97f, 0.95f, 0.93f}, {0.96f, 0.94f, 0.92f}},
        {{0.99f, 0.97f, 0.96f}, {0.98f, 0.97f, 0.96f}, {0.97f, 0.96f, 0.95f}},
        {{0.98f, 0.96f, 0.95f}, {0.97f, 0.96f, 0.95f}, {0.96f, 0.95f, 0.94f}},
        {{0.98f, 0.96f, 0.95f}, {0.97f, 0.96f, 0.95f}, {0.96f, 0.95f, 0.95f}},
        {{0.99f, 0.97f, 0.96f}, {0.98f, 0.97f, 0.96f}, {0.97f, 0.96f, 0.95f}}};
    int col = -1;
    if (carico >= 0 && carico <= 4)
        col = 0;
    else if (carico > 4 && carico <= 10)
        col = 1;
    else if (carico > 10 && carico <= 1000000)
        col = 2;

    if (tipoAltezza == 0) {
        double eta = col >= 0 && terminale >= 0 && terminale <= 8 ? fino4[terminale][col] : 0.0;
        if (tipoParete == 1)
            eta += 0.01;
        else if (tipoParete == 2)
            eta -= 0.04;
        if (mandataMax65 == 1)
            eta += 0.03;
        return std::max(eta, 0.0);
    }
    if (tipoAltezza >= 1 && tipoAltezza <= 3 && col >= 0 && terminale >= 0 && terminale <= 6)
        return alti[terminale][tipoAltezza - 1][col];
    return 0.0;
}

double rendimento_regolazione_mese(double etac, double eta, double gamma)
{
    double r = etac;
    if (etac == -1)
        r = 1 - 0.6 * eta * gamma;
    else if (etac == -2)
        r = 0.98 - 0.6 * eta * gamma;
    else if (etac == -3)
        r = 0.94 - 0.6 * eta * gamma;
    return entro(r, 0, 1);
}

std::optional<double> temperatura_ambiente_tubazione(int tipo, int tipoLocale, double thetaE, double thetaI)
{
    static constexpr double b[14] = {0.4, 0.5, 0.6, 0.8, 0.5, 0.8, 1.0, 0.9, 0.7, 0.0, 1.0, 0.45, 0.45, 0.8};
    switch (tipo) {
    case 0:
        return 20.0;
    case 1:
    case 4:
        return thetaE;
    case 2: {
        const double f = tipoLocale >= 0 && tipoLocale <= 13 ? b[tipoLocale] : 1.0;
        return thetaI - f * (thetaI - thetaE);
    }
    case 3:
        return 15.0;
    default:
        return std::nullopt;
    }
}

std::optional<double> temperatura_fluido_fissa(int tipo)
{
    static constexpr double t[5] = {52, 46, 38, 27, 70};
    if (tipo >= 0 && tipo <= 4)
        return t[tipo];
    if (tipo == 5)
        return std::nullopt;
    return 0.0;
}

double perdita_tubazione(double giorni, double psi, double lunghezza, double thetaM, double thetaA)
{
    return giorni * 86400.0 * psi * lunghezza * (thetaM - thetaA) / 1e6;
}

double rendimento_prospetto23(int tipo, double r, int F2, int F3, int F4, int F5, int F6, int F7,
                                          double rend)
{
    struct Riga {
        double base;
        double r1, f1, r2, f2; // F1: f1 at r1 growing to f2 at r2 (r1 = 0: none)
        double F2, F3, F4, F5, F6;
        double F7[4];
    };
    static constexpr Riga righe[9] = {
        {90, 2, 2, 4, 6, -9, -2, -2, 0, 0, {0, 0, 0, 0}},   // 0
        {93, 2, 2, 4, 5, -4, 0, -1, 0, 0, {0, 0, 0, 0}},    // 1
        {90, 1.25, 1, 1.5, 2, -1, 0, -1, -1, -2, {0, 0, 0, 0}}, // 2
        {104, 0, 0, 0, 0, -1, 0, 0, -3, 0, {0, -4, -5, -7}}, // 3
        {101, 0, 0, 0, 0, -1, 0, 0, -3, 0, {0, -2, -3, -4}}, // 4
        {99, 0, 0, 0, 0, -1, 0, 0, -2, 0, {0, -1, -2, -3}},  // 5
        {90, 0, 0, 0, 0, -3, 0, 0, 0, 0, {0, 0, 0, 0}},      // 6
        {93, 0, 0, 0, 0, -2, 0, 0, 0, 0, {0, 0, 0, 0}},      // 7
        {100, 0, 0, 0, 0, -1, 0, 0, 0, 0, {0, 0, 0, 0}},     // 8
    };
    Riga riga;
    if (tipo >= 0 && tipo <= 8)
        riga = righe[tipo];
    else if (tipo == 10 || tipo == 11)
        riga = Riga{tipo == 10 ? 84.0 : 88.0, 2, 2, 4, 6, -9, -2, -2, 0, 0, {0, 0, 0, 0}};
    else if (tipo == 9)
        return entro(rend, 0, 1);
    else
        return 1.0;

    double eta = riga.base;
    if (riga.r1 > 0 && r >= riga.r1)
        eta -= r >= riga.r2 ? riga.f2 : retta(riga.f1, riga.r1, riga.f2, riga.r2, r);
    if (F2 == 1)
        eta += riga.F2;
    if (F3 == 1)
        eta += riga.F3;
    if (F4 == 1)
        eta += riga.F4;
    if (F5 == 1)
        eta += riga.F5;
    if (F6 == 1)
        eta += riga.F6;
    if (F7 >= 0 && F7 <= 3)
        eta += riga.F7[F7];
    return entro(eta / 100, 0, 1);
}

double fabbisogno_acqua_calda(double giorni, double litriGiorno, double percentuale, double deltaT)
{
    return std::max(0.0, giorni * litriGiorno * (100 - percentuale) / 100 * 1162 * deltaT / 1e6 * 3.6);
}

double rendimento_generazione_acs(int apparecchio, double parametro010)
{
    static constexpr float eta[9] = {0.45f, 0.77f, 0.80f, 0.40f, 0.72f, 0.75f, 0.75f, 0.70f, 0.90f};
    if (apparecchio == 6 && !(parametro010 > 0))
        return 1.0;
    return apparecchio >= 0 && apparecchio <= 8 ? eta[apparecchio] : 1.0;
}

PreparatoreAcs dimensiona_preparatore_acs(double Q, double dp, double Pr, double Tf, double Tm, double Tc)
{
    PreparatoreAcs p;
    if (Tc - Tf != 0 && Pr + dp != 0) {
        p.volume = Q * dp * (Tm - Tf) / (Pr + dp) * Pr / (Tc - Tf);
        p.carico = Q * dp * (Tm - Tf) * 1.163 / (Pr + dp);
    }
    return p;
}

double cop_mensile(double COP, double TestNom, double thetaE, bool sorgenteAcqua)
{
    if (sorgenteAcqua || thetaE == -80 || TestNom == -20)
        return COP;
    return COP * (thetaE + 20) / (TestNom + 20) * (TestNom + 80) / (thetaE + 80);
}

RendimentiMinimi rendimenti_minimi_generatore(QChar tipog, double P)
{
    RendimentiMinimi r;
    P = std::min(P, 400.0);
    if (!(P > 0))
        return r;
    const double lg = logaritmo_decimale(P);
    if (tipog == QLatin1Char('C'))
        r = {(90 + 2 * lg) / 100, (85 + 3 * lg) / 100};
    else if (tipog == QLatin1Char('P'))
        r = {(90 + 3 * lg) / 100, (85 + 3 * lg) / 100};
    return r;
}

double rendimento_globale_minimo(int ambito, double P)
{
    if (!(P > 0))
        return 0.0;
    const bool nuovo = ambito >= 0 && ambito <= 3;
    if (P > 1000)
        return nuovo ? 0.74 : 0.84;
    return ((nuovo ? 65 : 75) + 3 * double(logaritmo_decimale(P))) / 100;
}

std::optional<double> fattore_emissione_CO2(QChar tipog, int combustibile, QChar tipoPompa)
{
    if (tipog == QLatin1Char('C')) {
        static constexpr double f[3] = {0.201276, 0.236, 0.255};
        return combustibile >= 0 && combustibile <= 2 ? f[combustibile] : 0.0;
    }
    if (tipog == QLatin1Char('P')) {
        if (tipoPompa == QLatin1Char('C'))
            return 0.201276;
        if (tipoPompa == QLatin1Char('E'))
            return 0.433;
        return std::nullopt;
    }
    if (tipog == QLatin1Char('A'))
        return 0.531;
    return std::nullopt;
}

double fattore_esposizione(const QString& esposizione)
{
    struct Voce {
        const char* codice;
        double f;
    };
    static constexpr Voce voci[] = {{"N ", 1.20}, {"NE", 1.20}, {"E ", 1.15}, {"SE", 1.10},
                                    {"S ", 1.00}, {"SO", 1.05}, {"O ", 1.10}, {"NO", 1.15}};
    const QString codice = TestoFisso(esposizione, 2);
    for (const Voce& v : voci)
        if (codice == QLatin1String(v.codice))
            return v.f;
    return 1.0;
}

int numero_elementi_radiatore(double Q, double p)
{
    if (!(p > 0))
        return 0;
    const double x = Q / p;
    if (!(x > 1))
        return 1;
    if (x > 1e9)
        return 1000000000;
    // An exact ratio computed in single precision may land a hair above the
    // whole number: that hair does not ask for one more element.
    return int(std::ceil(x - 1e-5 * x));
}

const std::array<QString, 15>& CategorieEdificio()
{
    static const std::array<QString, 15> categorie = {
        QStringLiteral("E.1(1) collegi, case di pena, conventi e caserme"),
        QStringLiteral("E.1(1) esclusi collegi, case di pena, conventi e caserme"),
        QStringLiteral("E.1(2)"),
        QStringLiteral("E.1(3)"),
        QStringLiteral("E.2"),
        QStringLiteral("E.3"),
        QStringLiteral("E.4(1)"),
        QStringLiteral("E.4(2)"),
        QStringLiteral("E.4(3)"),
        QStringLiteral("E.5"),
        QStringLiteral("E.6(1)"),
        QStringLiteral("E.6(2)"),
        QStringLiteral("E.6(3)"),
        QStringLiteral("E.7"),
        QStringLiteral("E.8"),
    };
    return categorie;
}

int posizione_categoria(const QString& categoria)
{
    const QString c = categoria.trimmed();
    const auto& lista = CategorieEdificio();
    for (size_t k = 0; k < lista.size(); ++k)
        if (lista[k] == c)
            return int(k);
    return -1;
}

bool categoria_residenziale(const QString& categoria)
{
    const int k = posizione_categoria(categoria);
    return k >= 1 && k <= 3;
}

} // namespace caldavia
