/*
 * Copies the engine's parameters field by field out of a settings object and, after a run, writes
 * the two class tables back, with no conversion or check.
 */
#include "calc/ParametriCalcolo.h"

#include "core/Impostazioni.h"

namespace caldavia {

ParametriCalcolo ParametriCalcoloDa(const ImpostazioniUtente& i)
{
    // A field added to the struct needs its own line here, or the engine would run on its default.
    ParametriCalcolo p;
    p.Parametri010 = i.Parametri010;
    p.TipoTarga = i.TipoTarga;
    p.PeriodiRiscaldamento = i.PeriodiRiscaldamento;
    p.LimitiEPiResidenziali = i.LimitiEPiResidenziali;
    p.LimitiEPiAltriEdifici = i.LimitiEPiAltriEdifici;
    p.TrasmTermStruVertOpache = i.TrasmTermStruVertOpache;
    p.TrasmTermStruOrizOpache = i.TrasmTermStruOrizOpache;
    p.TrasmTermStruOrizOpache2 = i.TrasmTermStruOrizOpache2;
    p.TrasmTermChiusure = i.TrasmTermChiusure;
    p.TabellaPrestazioneEnergetica1 = i.TabellaPrestazioneEnergetica1;
    p.TabellaPrestazioneEnergetica2 = i.TabellaPrestazioneEnergetica2;
    return p;
}

// Overwrites both tables in i and leaves its other settings untouched.
void RiportaTabelleClassi(const ParametriCalcolo& p, ImpostazioniUtente& i)
{
    i.TabellaPrestazioneEnergetica1 = p.TabellaPrestazioneEnergetica1;
    i.TabellaPrestazioneEnergetica2 = p.TabellaPrestazioneEnergetica2;
}

} // namespace caldavia
