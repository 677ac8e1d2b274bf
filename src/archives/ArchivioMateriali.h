#pragma once
// The materials' archive window "materiali_new" without widgets: the list of
// Materiali, the card of a material (the boxes Text1(0..8) and the option
// pair of the thermal value), the commits of the card's boxes, and the
// selection through which the project window and the structures' archive
// take the material shown (SelezioneMateriale, MaterialeSelezionato).
#include "archives/CaselleScheda.h"
#include "archives/FinestraCatalogo.h"
#include "core/ProgettoRecordArchivio.h"
#include "platform/NomiControlli.h"

#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace caldavia {

DescrizioneArchivio DescrizioneMateriali();

// The controls of the window by the names its code and the main window use.
const NomiControlli& NomiControlliMateriali();

// A number box of the card: the field it holds and its rule (range, label,
// ending, mask). Box 8 holds the conductivity or the conductance, as the
// option pair says.
struct CasellaMateriale {
    int indice;
    float MaterialeArchivio::*membro;
    RegolaNumero regola;
};
// The boxes 2..7, in the order a save commits them.
const std::vector<CasellaMateriale>& CaselleMateriali();
// Box 8 under option k (0 conductivity, 1 conductance).
CasellaMateriale CasellaTermicaMateriali(int k);
// Number box indice (2..8, box 8 under the option); nothing for a text box.
std::optional<CasellaMateriale> CasellaNumericaMateriali(int indice, int opzione);
// The captions of the card: Label1(n).
QString EtichettaMateriali(int n);

class LogicaMateriali : public FinestraCatalogo<MaterialeArchivio> {
public:
    LogicaMateriali(QSqlDatabase db, const ContestoArchivio& contesto);

    // ---- The card
    TestiScheda<9> Scheda;
    int Option1 = 0;                   // 0 "Conducibilità [W/m K]", 1 "Conduttanza [W/m² K]"
    bool SchedaInCompilazione = false; // the option is being set from the record

    // ---- Handlers
    // Box 8 gets the focus: it shows the whole thermal value.
    void Text1_GotFocus(int indice);
    // A key typed into a box (changed in place; 0 drops it).
    void Text1_KeyPress(int indice, int16_t& tasto);
    // The box left: its text committed into the record.
    void Text1_LostFocus(int indice);
    // The option pair: the value in box 8 changes meaning.
    void Option1_Click(int k);

    // ---- Public members of the window
    void ImportaTabella(const QString& percorso) override;

protected:
    void Carica(const QSqlRecord& riga) override;
    void Mostra() override;
    void Salva(bool leggiScheda) override;
    void Azzera() override;
    void ImpostaAperto(bool aperto) override;

private:
    void committa(int indice);
};

} // namespace caldavia
