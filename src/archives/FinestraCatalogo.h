#pragma once
// The frame the archives of materials, thermal bridges and building
// structures share, on the archive-window template: the card's picture (the
// one shown, the one last loaded that "cancel" puts back, and the flag that
// keeps the shown one while a record is shown again), the picture commands
// "image", "imagedel" and "imagepaste", the filter of families and
// descriptions, the picture buttons that follow the card page, and the main
// window's commands at activation and unload. The windows describe what
// differs as data (DescrizioneArchivio) and name their record's picture; the
// structure window adds its own steps through the same hooks.
#include "archives/FinestraArchivio.h"
#include "core/FinestraFiglia.h"
#include "core/StatoApplicazione.h"
#include "platform/MessageBox.h"

#include <QByteArray>
#include <functional>
#include <optional>

namespace caldavia {

// The filter of the three windows: the rows whose family or description
// holds a typed text, as the filter dialog answers it; nothing when the
// dialog is cancelled.
std::optional<CondizioneSql> ChiediFiltroFamigliaDescrizione(const QSqlDatabase& db);

template <class R>
class FinestraCatalogo : public FinestraArchivio<R> {
public:
    using Base = FinestraArchivio<R>;
    FinestraCatalogo(DescrizioneArchivio descrizione, QSqlDatabase db, const ContestoArchivio& contesto,
                     typename Base::Globali globali, std::function<int32_t&(R&)> chiave, QByteArray R::*immagine)
        : Base(std::move(descrizione), std::move(db), contesto, globali, std::move(chiave)), immagine_(immagine)
    {
        this->d_.comandiImmagine = true;
    }

    // ---- The card's picture
    QByteArray Image1;               // shown
    QByteArray Image2;               // as last loaded: what "cancel" shows again
    bool MantieniImmagine = false;   // the next showing keeps Image1
    bool PulsantiImmagineAbilitati = false; // "image" and "imagedel" of Toolbar1

    // ---- Ports the widget (or a test) answers
    // "image": the bytes of a picture chosen from a file; empty: none.
    std::function<QByteArray()> ScegliImmagine;
    // "imagepaste": the bitmap on the system clipboard; empty: none.
    std::function<QByteArray()> ImmagineDagliAppunti;
    // The filter dialog; without it, the program's dialog.
    std::function<std::optional<CondizioneSql>()> ChiediFiltroCatalogo;

protected:
    // The window's Mostra ends here: the row's picture on the card (unless
    // it is kept), published with the selection, and remembered for cancel.
    void MostraImmagine()
    {
        if (!MantieniImmagine) {
            Image1 = this->RecordCorrente.*immagine_;
            if (this->g_.selezione)
                (*this->g_.selezione).*immagine_ = Image1;
        }
        MantieniImmagine = false;
        Image2 = Image1;
    }
    // The window's Salva begins here: unless a new row's defaults are being
    // written, every box of the card is committed again (committa), without
    // status messages, and the family is its box's trimmed text.
    template <class F>
    void RileggiScheda(bool leggiScheda, const QString& famiglia, F committa)
    {
        if (!leggiScheda || this->NuovoRecordInCorso)
            return;
        const bool sospesi = this->stato_.MessaggiSospesi;
        this->stato_.MessaggiSospesi = true;
        committa();
        this->stato_.MessaggiSospesi = sospesi;
        this->RecordCorrente.tipologia = famiglia.trimmed();
    }
    // An empty description or family is stored as "-".
    void TrattinoSeVuoti()
    {
        for (QString* t : {&this->RecordCorrente.descrizione, &this->RecordCorrente.tipologia})
            if (t->trimmed().isEmpty())
                *t = QStringLiteral("-");
    }
    // The window's Salva ends here: the card's picture into the row (NULL
    // for none) and into the record, and the record into the selection.
    void SalvaImmagine()
    {
        this->RecADO().ImpostaValore(QStringLiteral("immagine"), Image1.isEmpty()
                                                                    ? QVariant(QMetaType::fromType<QByteArray>())
                                                                    : QVariant(Image1));
        this->RecordCorrente.*immagine_ = Image1;
        this->CopiaInSelezione();
    }

    std::optional<CondizioneSql> ChiediFiltro() override
    {
        if (ChiediFiltroCatalogo)
            return ChiediFiltroCatalogo();
        return ChiediFiltroFamigliaDescrizione(this->RecADO().Database());
    }
    void RipristinaMostrato() override
    {
        Base::RipristinaMostrato();
        Image1 = Image2;
        MantieniImmagine = true;
    }
    void RecordMemorizzato() override
    {
        Base::RecordMemorizzato();
        Image2 = Image1;
    }
    void CopiaInAppunti() override
    {
        Base::CopiaInAppunti();
        this->AppuntiFinestra.*immagine_ = Image1;
        if (this->g_.appunti)
            (*this->g_.appunti).*immagine_ = Image1;
    }
    void IncollaDaAppunti() override
    {
        Base::IncollaDaAppunti();
        Image1 = this->g_.appunti ? (*this->g_.appunti).*immagine_ : this->AppuntiFinestra.*immagine_;
        MantieniImmagine = true;
    }
    // The picture a command gives: the chosen or pasted bytes, empty bytes
    // for a cleared picture; nothing when the command was declined.
    std::optional<QByteArray> ImmagineDelComando(const QString& chiave)
    {
        if (chiave == ChiaveFunzioni::Immagine) {
            const QByteArray scelta = ScegliImmagine ? ScegliImmagine() : QByteArray();
            return scelta.isEmpty() ? std::nullopt : std::optional<QByteArray>(scelta);
        }
        if (chiave == ChiaveFunzioni::CancellaImmagine) {
            if (MostraMessaggio(QStringLiteral("Cancellare l'immagine?"), IconaMessaggio::Esclamazione,
                                PulsantiMessaggio::SiNo, RispostaMessaggio::No) != RispostaMessaggio::Si)
                return std::nullopt;
            return QByteArray();
        }
        if (chiave == ChiaveFunzioni::IncollaImmagine) {
            const QByteArray incollata = ImmagineDagliAppunti ? ImmagineDagliAppunti() : QByteArray();
            return incollata.isEmpty() ? std::nullopt : std::optional<QByteArray>(incollata);
        }
        return std::nullopt;
    }
    void ComandoImmagine(const QString& chiave) override
    {
        const std::optional<QByteArray> immagine = ImmagineDelComando(chiave);
        if (!immagine)
            return;
        Image1 = *immagine;
        this->RecordCambiato = true;
    }
    void ImpostaAperto(bool aperto) override
    {
        Base::ImpostaAperto(aperto);
        PulsantiImmagineAbilitati = false;
        MantieniImmagine = false;
        if (aperto) {
            Image1.clear();
            Image2.clear();
        }
    }
    void SchedaScelta(int pagina) override { PulsantiImmagineAbilitati = pagina == 1; }
    void Attivata() override { this->AbilitaStampaArchivio(); }
    void Scaricata() override { this->DisabilitaComandiArchivio(); }

    QByteArray R::*immagine_;
};

} // namespace caldavia
