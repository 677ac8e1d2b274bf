#pragma once
// The generators' archive window "Archivio generatori di calore" below its
// widgets: the frame of every archive window over the table Generatori, its
// sheet (archives/SchedaGeneratori.h), the picture commands, the filter by
// make or model and the exchange of the table with files.
#include "archives/FinestraArchivio.h"
#include "archives/SchedaGeneratori.h"

#include <QByteArray>
#include <functional>

namespace caldavia {

// The window as data: tag, caption, table, order, list, sort keys, find.
DescrizioneArchivio DescrizioneGeneratori();

class LogicaGeneratori : public FinestraArchivio<GeneratoreArchivio> {
public:
    LogicaGeneratori(QSqlDatabase db, const ContestoArchivio& contesto);

    SchedaGeneratori Scheda;

    // The exchange members the main window calls.
    void ImportaTabella(const QString& percorso) override;

    // The picture buttons "image" and "imagedel": enabled on the sheet only,
    // disabled at load.
    bool PulsantiImmagineAbilitati = false;

    // ---- Ports the widget (or a test) answers
    // "image": a picture file chosen, its bytes (empty: none).
    std::function<QByteArray()> ScegliImmagine;
    // "imagepaste": the bitmap on the system clipboard (empty: none).
    std::function<QByteArray()> ImmagineDagliAppunti;
    // The filter dialog frmFiltroGeneratori: its expression, "" cancelled.
    std::function<QString()> ChiediFiltroGeneratori;

protected:
    void Carica(const QSqlRecord& riga) override;
    void Mostra() override;
    void Salva(bool leggiScheda) override;
    void Azzera() override;
    std::optional<CondizioneSql> ChiediFiltro() override;
    void RipristinaMostrato() override;
    void RecordMemorizzato() override;
    void CopiaInAppunti() override;
    void IncollaDaAppunti() override;
    void ImpostaChiaveCorrente(int32_t chiave) override;
    void ImpostaAperto(bool aperto) override;
    void ComandoImmagine(const QString& chiave) override;
    void SchedaScelta(int pagina) override;
    // The main toolbar's print buttons always, the print entries when a
    // printer is installed; at unload, without a project, all five buttons
    // and both entries disabled.
    void Attivata() override;
    void Scaricata() override;
};

} // namespace caldavia
