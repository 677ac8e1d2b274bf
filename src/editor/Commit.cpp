// The boxes Text1: focus, keys and the commit of their value to the model.
#include "core/Appunti.h"
#include "core/BarraStato.h"
#include "core/Comandi.h"
#include "core/InputNumerico.h"
#include "core/Progetto.h"
#include "core/ProgettoOperazioni.h"
#include "core/ProgettoVuoti.h"
#include "core/ServiziFinestre.h"
#include "core/StatoApplicazione.h"
#include "editor/CampiText1.h"
#include "editor/LogicaProgetto.h"
#include "platform/TestoNumeri.h"

#include <cmath>

namespace caldavia {

void LogicaProgetto::PulsantiModifica(bool taglia, bool copia, bool incolla)
{
    comandi_.Pulsante(QStringLiteral("Cut")).ImpostaAbilitato(taglia);
    comandi_.Pulsante(QStringLiteral("Copy")).ImpostaAbilitato(copia);
    comandi_.Pulsante(QStringLiteral("Paste")).ImpostaAbilitato(incolla);
}

void LogicaProgetto::Text1_GotFocus(int indice)
{
    const QString testo = c_.Testo(NomeCtrl("Text1", indice));
    stato_.TestoInizialeCampo = testo;
    PulsantiModifica(!testo.isEmpty(), !testo.isEmpty(), porte_.appunti.ContieneTesto());
}

void LogicaProgetto::Text1_KeyPress(int indice, int16_t& KeyAscii)
{
    SegnaProgettoModificato(doc_);
    switch (FiltroText1(indice)) {
    case FiltroTasti::ConSegno: FiltraTastoConSegno(KeyAscii); break;
    case FiltroTasti::Decimale: FiltraTastoDecimale(KeyAscii); break;
    case FiltroTasti::Nessuno: break;
    }
}

void LogicaProgetto::Text1_MouseUp(int indice, bool selezione)
{
    (void)indice;
    PulsantiModifica(selezione, selezione, porte_.appunti.ContieneTesto());
}

EsitoCommit LogicaProgetto::Text1_LostFocus(int indice)
{
    const QString nome = NomeCtrl("Text1", indice);
    const QString testo = c_.Testo(nome);
    stato_.TestoInizialeCampo.clear();
    stato_.TestoAnnullato.clear();
    barra_.ImpostaTesto(1, QString());
    EsitoCommit esito{false, testo};

    const CampoText1* c = TrovaCampoText1(indice);
    // What the user did not touch, what a disabled box holds and a type that
    // is not selected store nothing. The address and cadastral boxes store
    // their text as typed once they are left, like the other texts, so that a
    // refresh before the project is written shows them again. An emptied number box reads 0, which
    // meets the box's range like any typed value; the box then shows what
    // the field holds.
    const bool procede = [&] {
        if (!c || !c_.Toccato(nome) || !c_.Abilitato(nome))
            return false;
        if (c->proprietario == Proprietario::StrutturaTipo && Catalogo().StrutturaSelezionata <= 0)
            return false;
        if (c->proprietario == Proprietario::PonteTipo && Catalogo().PonteSelezionato <= 0)
            return false;
        return true;
    }();
    if (procede) {
        Progetto& p = P();
        const Bersaglio b = c->campo(p, *this);
        if (c->tipo == TipoCampo::Testo || c->tipo == TipoCampo::TestoTalQuale) {
            if (QString* const* t = std::get_if<QString*>(&b)) {
                **t = c->tipo == TipoCampo::Testo ? testo.trimmed() : testo;
                esito.memorizzato = true;
            }
        } else {
            const bool vetrata =
                indice == IndiceT1::TipoResistenzaInterspazio || indice == IndiceT1::TipoResistenzaTapparella;
            const int tipo = std::clamp(int(Catalogo().StrutturaSelezionata), 0, MaxStruttureTipo);
            const bool applicabile = !vetrata || p.StruttureEdilizieTipo[size_t(tipo)].tipos == QLatin1String("V");
            if (applicabile) {
                RegolaNumero regola = c->regola;
                // Typed before the useful power (the window's order), the
                // auxiliaries wait for it to be limited.
                if (indice == IndiceT1::PotenzaAusiliari && p.DatiGenerali.potenza_utile > 0)
                    regola.massimo = double(LimitePotenzaAusiliari(p.DatiGenerali));
                float* const* f = std::get_if<float*>(&b);
                int16_t* const* i = std::get_if<int16_t*>(&b);
                const double memorizzato = f ? double(**f) : i ? double(**i) : 0.0;
                const EsitoNumero e = CommitNumero({barra_, stato_, finestre_}, testo, regola, memorizzato, [&](double valore) {
                    if (f)
                        return double(**f = float(valore));
                    if (i)
                        return double(**i = c->tipo == TipoCampo::InteroPari
                                                 ? int16_t(ArrotondaInteroPari(valore))
                                                 : int16_t(std::clamp(valore, -32768.0, 32767.0)));
                    return valore;
                });
                esito.memorizzato = e.memorizzato;
                esito.testo = e.testo;
                c_.ImpostaTesto(nome, esito.testo);
                if (e.memorizzato && c->seguito == SeguitoCommit::RicalcolaStruttura)
                    Catalogo().ricalcola_struttura();
                else if (e.memorizzato && c->seguito == SeguitoCommit::GrigliaDisperdenti)
                    ZoneLocali().CaricaGrigliaStruttureDisperdenti();
                else if (e.memorizzato && c->seguito == SeguitoCommit::LimiteAusiliari)
                    LimitaPotenzaAusiliari();
            }
        }
        if (esito.memorizzato)
            Controlli().ImpostaTesto(nome, esito.testo);
    }
    PulsantiModifica(false, false, false);
    return esito;
}

// A useful power that puts the auxiliaries' power above its limit brings it
// down to the limit; the box shows it and the message names it.
void LogicaProgetto::LimitaPotenzaAusiliari()
{
    TipoDatiGenerali& g = P().DatiGenerali;
    if (g.potenza_utile <= 0 || !AusiliariOltreIlLimite(g))
        return;
    g.potenza_ausiliari = LimitePotenzaAusiliari(g);
    const CampoText1* c = TrovaCampoText1(IndiceT1::PotenzaAusiliari);
    const QString testo = TestoNumero(double(g.potenza_ausiliari), c->regola);
    c_.ImpostaTesto(NomeCtrl("Text1", IndiceT1::PotenzaAusiliari), testo);
    MostraMessaggioStato(barra_, stato_,
                         QStringLiteral("Potenza degli ausiliari elettrici ridotta a ") + testo +
                             QStringLiteral(" kW (5% della potenza utile)"));
    RiavviaTimerMessaggi(barra_);
}

void LogicaProgetto::ConfermaInput()
{
    for (const CampoText1& c : CampiText1())
        Text1_LostFocus(c.indice);
    for (int i = 0; i <= 9; ++i)
        Catalogo().Text3_LostFocus(i);
    // The pipe boxes into the pipe on show, the emitter boxes into the zone
    // of Combo9.
    for (int i = 0; i <= 13; ++i)
        Rete().TextTubo_LostFocus(i);
}

} // namespace caldavia
