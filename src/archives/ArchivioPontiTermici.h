#pragma once
// The thermal bridges' archive window "pt_new" without widgets: the list of
// PontiTermici, the card of a bridge (family, description, linear thermal
// transmittance and picture; the columns an import fills are never touched),
// and the selection through which the project window takes the bridge shown
// (SelezionePonteTermico).
#include "archives/CaselleScheda.h"
#include "archives/FinestraCatalogo.h"
#include "core/ProgettoRecordArchivio.h"
#include "platform/NomiControlli.h"

#include <QSqlDatabase>
#include <QString>

namespace caldavia {

DescrizioneArchivio DescrizionePontiTermici();

// The controls of the window by the names its code and the main window use.
const NomiControlli& NomiControlliPontiTermici();

// The rule of the transmittance box Text1(2).
const RegolaNumero& RegolaTrasmittanzaLineica();

class LogicaPontiTermici : public FinestraCatalogo<PonteTermicoArchivio> {
public:
    LogicaPontiTermici(QSqlDatabase db, const ContestoArchivio& contesto);

    // ---- The card: Text1(0) family, (1) description, (2) transmittance
    TestiScheda<3> Scheda;

    // ---- Handlers
    // A key typed into a box (changed in place; 0 drops it).
    void Text1_KeyPress(int indice, int16_t& tasto);
    // The box left: its text committed into the record.
    void Text1_LostFocus(int indice);

    // ---- Public members of the window
    void ImportaTabella(const QString& percorso) override;

protected:
    void Carica(const QSqlRecord& riga) override;
    void Mostra() override;
    void Salva(bool leggiScheda) override;
    void Azzera() override;

private:
    void committa(int indice);
};

} // namespace caldavia
