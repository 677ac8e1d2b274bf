#pragma once
// The general input boxes: "inboxs" (one line: a number, a search text or a
// length, with the exact-match check box and "Calcola..." for the window
// quantities), "inboxtext" (notes of several lines) and the pick list
// "ricerca".
#include "core/ServiziFinestre.h"
#include "core/dialoghi/Infisso.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace caldavia {

class DialogoInboxs : public Dialogo {
public:
    // The pictures the openers show beside the prompt.
    static constexpr int ImmagineRicerca = 0;
    static constexpr int ImmagineSquadra = 1;
    static constexpr int ImmagineData = 6;
    static constexpr int ImmagineOre = 7;
    static constexpr int ImmagineLimite = 9;

    // Load: the field starts from the start value, Ok is disabled, at most 15
    // characters, number mode.
    DialogoInboxs(const QString& inizio, const QString& prompt, int immagine);

    // Search mode: the exact-match check box shown (ticked by `esatta`), no
    // key filter, no length limit.
    void ModoRicerca(int16_t esatta);
    // "Calcola..." shown, with the window values it starts from; the
    // calculator's boxes report where `numeri` says.
    void MostraCalcola(const ContestoNumeri& numeri, const DatiInfisso& dati);
    bool AmmettiNegativi = false;

    void Tasto(const QString& nome, int16_t& tasto) override;

    // The check box's state at the last button (0 or 1).
    int16_t CorrispondenzaEsatta = 0;
    // The window values after "Calcola..." (the calculator's when it
    // answered "ok").
    DatiInfisso Infisso;
    int Immagine1() const { return immagine_; }

protected:
    void suClic(const QString& nome) override;
    void suModifica(const QString& nome) override;
    void suFuoco(const QString& nome) override;

private:
    int immagine_;
    std::optional<ContestoNumeri> numeri_;
};

// The input box over the open program: the prompt, the picture and the start
// text; the text confirmed with "Ok", "" for "Annulla". The exact-match
// choice goes into the state's CorrispondenzaEsatta.
QString MostraInboxs(StatoApplicazione& stato, const QString& prompt, int immagine, const QString& testo);

class DialogoInboxtext : public Dialogo {
public:
    DialogoInboxtext(const QString& inizio, const QString& prompt);

protected:
    void suClic(const QString& nome) override;
    void suChiusura() override;
};

// The answer of a cancelled "inboxtext".
inline const QString TestoAnnullato = QStringLiteral("canccccella");

class DialogoRicerca : public Dialogo {
public:
    // The list opens at row iniziale (from 0), highlighted; -1 none.
    DialogoRicerca(const QString& caption, const RigheRicerca& righe, int iniziale = -1);

    // The row highlighted (clicked, or reached with the keys), from 0 (-1
    // none); after Ok, the row from 1.
    int IndiceRicerca = -1;
    int16_t NumeroCodiceRicerca = 0;
    bool Cliccato = false;

protected:
    void suClic(const QString& nome) override;
    void suRigaGriglia(const QString& nome, int riga, bool doppio) override;
    void suRigaCorrente(const QString& nome, int riga) override;

private:
    void evidenzia(int riga);
    int righe_;
};

// The pick list as core's MostraRicerca: the row chosen (from 1), 0 when
// cancelled; the state's NumeroCodiceRicerca follows the row clicked last.
// The list opens at the row the state's RigaRicerca names (from 1; 0 none).
int MostraRicerca(StatoApplicazione& stato, const QString& caption, const RigheRicerca& righe);

} // namespace caldavia
