// Heat transfer through the ground (UNI EN ISO 13370, UNI/TS 11300-1).
// The arithmetic runs in single precision, as the structure's fields.
#include "calc/Terreno.h"

#include "core/Progetto.h"

#include <cmath>
#include <numbers>

namespace caldavia {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// ln x, 0 where it has no value.
float ln(float x) { return x > 0 ? std::log(x) : 0.0f; }

// Last resort for the divisions below that carry no test of their own: an infinity or a NaN
// becomes 0.
float finito(float v) { return std::isfinite(v) ? v : 0.0f; }

// UNI/TS 11300-1: the reduction factor of the ground by what the structure
// adjoins (0 floor on the ground, 1 wall against the ground, 2 floor on a
// ventilated crawl space).
float semplificato(const StrutturaEdilizia& s, float Utipo)
{
    float b = 0;
    if (s.terreno_ambiente_confinante == 0 || s.terreno_ambiente_confinante == 1)
        b = 0.45f;
    else if (s.terreno_ambiente_confinante == 2)
        b = 0.8f;
    return finito(b * Utipo);
}

// A floor of characteristic dimension B and equivalent thickness d.
float pavimento(float lambda, float B, float d)
{
    if (d >= B) {
        const double den = 0.457 * B + d;
        return den != 0 ? float(lambda / den) : 0.0f;
    }
    // With lambda = 2, B = 10 and d = 1 this gives 4 / (31.4 + 1) * ln(32.4) = 0.43.
    if (d != 0 && Pi * B / d + 1 > 0)
        return 2 * lambda / (Pi * B + d) * ln(Pi * B / d + 1);
    return 0;
}

// The basement walls of depth z and equivalent thickness dw, the floor's dt.
float pareti_interrate(float lambda, float z, float dt, float dw)
{
    if (!(z > 0) || !(dw > 0) || dt + z == 0)
        return 0;
    return 2 * lambda / (Pi * z) * (1 + 0.5f * dt / (dt + z)) * ln(z / dw + 1);
}

// Points into the project's own array, so it is valid only as long as p; null when the structure
// has no valid type.
const StrutturaEdiliziaTipo* tipo_di(Progetto& p, const StrutturaEdilizia& s)
{
    return SlotValido(s.struttura_tipo, MaxStruttureTipo) ? &p.StruttureEdilizieTipo[size_t(s.struttura_tipo)]
                                                          : nullptr;
}

float trasmittanza_tipo(Progetto& p, const StrutturaEdilizia& s)
{
    const StrutturaEdiliziaTipo* t = tipo_di(p, s);
    return t ? t->trasmittanza : 0.0f;
}

} // namespace

// Chooses by collocazione and builds the thicknesses from the structure's own resistances; Utipo
// matters only to the simplified method. A collocazione outside 0..3 gives 0.
float trasmittanza_terreno_13370(const StrutturaEdilizia& s, float Utipo, float vento)
{
    if (s.terreno_metodo_calcolo != 0)
        return semplificato(s, Utipo);

    const float A = s.superficie, P = s.p, lambda = s.lambda_ter, w = s.w;
    // Area over half the perimeter: 100 m² with 40 m give 100 / 20 = 5 m. Without a perimeter B is
    // 0.
    const float B = P > 0 ? A / (P / 2) : 0.0f;
    float U = 0;
    switch (s.collocazione) {
    case 0: { // floor on the ground
        const float dt = w + lambda * (s.Rsi + s.Rf + s.Rse);
        const float U0 = pavimento(lambda, B, dt);
        U = U0;
        if (s.tipo_isolamento == 1) {
            // Horizontal edge insulation of width D: d' = lambda (Rn - dn / lambda).
            const float d1 = lambda * s.Rn - s.dn;
            float psi = 0;
            // The guard keeps both divisors positive; otherwise psi stays 0 and the insulation has
            // no effect. With a positive D, a positive d1 makes psi negative, which lowers U.
            if (dt > 0 && dt + d1 > 0)
                psi = -(lambda / Pi) * (ln(s.D / dt + 1) - ln(s.D / (dt + d1) + 1));
            if (B > 0)
                U = U0 + 2 * psi / B;
        }
        break;
    }
    case 1: { // suspended floor
        const float Ux = B > 0 ? (2 * s.H * s.Uw + 1450 * s.Eps * vento * s.fv) / B : 0.0f;
        const float dg = w + lambda * (s.Rsi + s.Rg + s.Rse);
        float Ug = 0;
        if (dg != 0 && Pi * B + dg != 0 && Pi * B / dg + 1 > 0)
            Ug = 2 * lambda / (Pi * B + dg) * ln(Pi * B / dg + 1);
        // The floor is in series with the ground and side paths, which add: Uf = 0.5 and Ug + Ux =
        // 1.5 give 1 / (2 + 0.667) = 0.375.
        if (s.Uf > 0 && Ug + Ux > 0)
            U = 1 / (1 / s.Uf + 1 / (Ug + Ux));
        break;
    }
    case 2:
    case 3: { // basements, z the depth of the floor
        // The depth comes from H here, while trasmittanza_terreno_10346 reads it from the field z.
        const float z = s.H;
        const float dt = w + lambda * (s.Rf + s.Rsi + s.Rse);
        const float e = dt + z / 2;
        float Ubf = 0;
        if (e >= B) {
            const double den = 0.457 * B + e;
            if (den != 0)
                Ubf = float(lambda / den);
        } else if (Pi * B + e > 0 && e > 0) {
            Ubf = 2 * lambda / (Pi * B + e) * ln(Pi * B / e + 1);
        }
        const float Ubw = pareti_interrate(lambda, z, dt, lambda * (s.Rf + s.Rsi + s.Rse));
        if (s.collocazione == 2) {
            // Mean over floor and walls by area: A = 100, z * P = 80, Ubf = 0.3 and Ubw = 0.5 give
            // 70 / 180 = 0.39.
            if (A + z * P > 0)
                U = (A * Ubf + z * P * Ubw) / (A + z * P);
        } else {
            // The walls above the ground as high as the basement is deep;
            // A z the air of the basement, changed 0.3 times an hour.
            const float S = float(A * Ubf + z * P * Ubw + z * P * s.Uw + 0.099 * A * z);
            // The floor above and the basement are in series; S is the conductance of the whole
            // basement, hence A / S.
            if (s.Uf > 0 && S > 0 && 1 / s.Uf + A / S > 0)
                U = 1 / (1 / s.Uf + A / S);
        }
        break;
    }
    default:
        break;
    }
    return finito(U);
}

float trasmittanza_terreno_10346(const StrutturaEdilizia& s, float Utipo, float vento)
{
    if (s.terreno_metodo_calcolo != 0)
        return semplificato(s, Utipo);

    const float A = s.superficie, P = s.p, lambda = s.lambda_ter, w = s.w, z = s.z;
    const float B = P > 0 ? A / (0.5f * P) : 0.0f;
    // Derived from the type's U instead of the structure's resistances: lambda = 2, Utipo = 0.5
    // and w = 0.3 give 4 + 0.3 = 4.3.
    const float dt = Utipo > 0 ? lambda / Utipo + w : 0.0f;
    float U0 = 0;
    if (dt >= B) {
        if (0.457 * B + dt > 0)
            U0 = float(lambda / (0.457 * B + dt));
    } else if (Pi * B + dt > 0 && dt > 0) {
        U0 = 2 * lambda / (Pi * B + dt) * ln(Pi * B / dt + 1);
    }
    // What the edge insulation adds beyond the soil it replaces: 0.1 m at 0.04 in soil of 2 gives
    // 2.5 - 0.05 = 2.45.
    const float R1 = lambda > 0 && s.lambda_is > 0 ? s.dis / s.lambda_is - s.dis / lambda : 0.0f;
    float psi = 0;
    if (s.tipo_isolamento >= 1) {
        const float De = s.tipo_isolamento == 2 ? 2 * s.D : s.D;
        if (lambda * R1 + dt > 0 && dt > 0)
            psi = -(lambda / Pi) * (ln(De / dt + 1) - ln(De / (dt + lambda * R1) + 1));
    }
    float U = 0;
    switch (s.collocazione) {
    case 0:
        // P / A equals 2 / B, so this is the same edge correction as the 2 * psi / B of the 13370
        // version.
        U = A > 0 ? U0 + psi * P / A : U0;
        break;
    case 1: {
        float Ug = 0;
        if (dt > 0 && Pi * B + dt > 0)
            Ug = 2 * lambda / (Pi * B + dt) * ln(Pi * B / dt + 1);
        const float c = B > 0 ? Ug + (2 * z * s.Uw + 1450 * s.epsilon * vento * s.fv) / B : 0.0f;
        if (Utipo > 0 && c > 0)
            U = 1 / (1 / Utipo + 1 / c);
        break;
    }
    case 2: {
        const float dw = s.Uw > 0 ? lambda / s.Uw + w : 0.0f;
        const float Ubw = dt > 0 ? pareti_interrate(lambda, z, dt, dw) : 0.0f;
        const float e = dt + z / 2;
        float Ubf = 0;
        if (B <= e) {
            if (0.457 * B + e > 0)
                Ubf = float(lambda / (0.457 * B + e));
        } else if (Pi * B + e > 0 && e > 0) {
            Ubf = 2 * lambda / (Pi * B + e) * ln(Pi * B / e + 1);
        }
        // Referred to the floor area alone, whereas the 13370 version divides by floor plus walls,
        // so the two figures do not compare directly.
        if (A > 0)
            U = Ubf + Ubw * P * z / A;
        break;
    }
    default:
        break;
    }
    return finito(U);
}

// Both wrappers store in the same field trasm_pavi, so the last one called decides what it holds.
float calcola_trasmittanza_terreno_13370(Progetto& p, StrutturaEdilizia& s)
{
    s.trasm_pavi = trasmittanza_terreno_13370(s, trasmittanza_tipo(p, s),
                                              p.DatiGenerali.DatiClimatici.velocita_del_vento);
    return s.trasm_pavi;
}

float calcola_trasmittanza_terreno_10346(Progetto& p, StrutturaEdilizia& s)
{
    s.trasm_pavi = trasmittanza_terreno_10346(s, trasmittanza_tipo(p, s),
                                              p.DatiGenerali.DatiClimatici.velocita_del_vento);
    return s.trasm_pavi;
}

std::optional<float> conducibilita_terreno(int tipoTerreno)
{
    static constexpr float lambda[3] = {1.5f, 2.0f, 3.5f};
    if (tipoTerreno < 0 || tipoTerreno > 2)
        return std::nullopt;
    return lambda[tipoTerreno];
}

std::optional<float> fattore_schermatura_vento(int localizzazione)
{
    static constexpr float fv[3] = {0.02f, 0.05f, 0.1f};
    if (localizzazione < 0 || localizzazione > 2)
        return std::nullopt;
    return fv[localizzazione];
}

// Completes the structure before use; a resistance below 0 counts as unset, while 0 is a real
// value. The order matters: trasm_pavi comes last because it is computed from the conductivity,
// wind factor and resistances filled in above.
void PreparaStrutturaTerreno(Progetto& p, StrutturaEdilizia& s)
{
    // Rewritten at each call when tipo_terreno is 0..2; outside that range the stored conductivity
    // stays.
    if (const auto lambda = conducibilita_terreno(s.tipo_terreno))
        s.lambda_ter = *lambda;
    // Typed at an earlier opening, the factor stays; the location gives it
    // only to a structure that has none.
    if (!(s.fv > 0))
        if (const auto fv = fattore_schermatura_vento(s.localizzazione))
            s.fv = *fv;
    if (const StrutturaEdiliziaTipo* t = tipo_di(p, s)) {
        if (s.Rsi < 0)
            s.Rsi = t->resistenza_termica_sup_interna;
        if (s.Rse < 0)
            s.Rse = t->resistenza_termica_sup_esterna;
        if (s.Rf < 0) {
            float R = 0;
            for (int k = 1; k <= MaxStrati; ++k) {
                const Strato& strato = t->Strati[size_t(k)];
                const float l = strato.DatiMateriale.conducibilita;
                // Counts only the insulating layers, those with a conductivity below 0.1: 0.08 m
                // at 0.04 adds 2, a layer at 0.7 adds nothing. The test for l > 0 also avoids a
                // division by zero.
                if (l > 0 && l < 0.1f)
                    R += strato.spessore / l;
            }
            s.Rf = R;
        }
    }
    // 0 stands for not computed yet; any other stored value is kept.
    if (s.trasm_pavi == 0)
        calcola_trasmittanza_terreno_13370(p, s);
}

} // namespace caldavia
