#pragma once
// The DXF reader's working parts, shared by the files of the reader.
#include "drawing/Drawkel.h"
#include "drawing/DxfLettura.h"
#include "drawing/DxfLetturaRighe.h"
#include "drawing/DxfLetturaTesto.h"

#include <QHash>
#include <QSet>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace caldavia {

// Reads group pairs into a drawing. `disegno` receives the records; `eventi`
// is the drawing whose Error event reports (the one the host listens to).
class DxfLettore {
public:
    DxfLettore(Drawkel& disegno, Drawkel& eventi, DxfRighe& righe, std::optional<DxfCodifica> forzata);

    DxfReadStatus ReadStatus;

    // ---- Group pairs ------------------------------------------------------------------
    // The next pair; false at the end of the data or at the group 0 "EOF".
    bool Gruppo();
    // The pair just read is handed out again by the next Gruppo().
    void Rimetti() { ripeti_ = true; }
    int Codice() const { return codice_; }
    std::string_view Valore() const { return valore_; }
    std::string_view Trim() const { return DxfTrim(valore_); }
    bool Zero(std::string_view tipo) const { return codice_ == 0 && Trim() == tipo; }

    // ---- Values of the pair -------------------------------------------------------------
    QString Testo() const { return DxfDecodifica(valore_, codifica_); }
    QString TestoTrim() const { return DxfDecodifica(Trim(), codifica_); }
    // Trimmed and upper-cased, kept once for names that repeat (layers, line types).
    const QString& Nome();
    double Reale() const { return DxfNumero(valore_); }
    // GroupValueToInteger of the value.
    int16_t Intero() const { return GroupValueToInteger(Reale()); }
    // Rounded half to even; clamped to the field's range and reported.
    int16_t Corto();
    int32_t Lungo();
    int16_t CortoDa(double value);
    int32_t LungoDa(double value);

    // ---- Progress and errors ------------------------------------------------------------------
    void Progresso();
    void Errore(int16_t code, const QString& text) { eventi_.RaiseError(code, text); }
    // Group 9 $ACADVER and $DWGCODEPAGE set the decoding of later texts.
    void ImpostaVersione(std::string_view acadver);
    void ImpostaCodePage(std::string_view codepage);

    // ---- Sections (each reads from the pair after its name; true when its
    // ENDSEC was read, false when the data ended inside it) ----------------------------------
    bool LeggiHeader();
    bool LeggiClassi();
    bool LeggiTabelle();
    bool LeggiBlocchi(const QString& filtro);
    bool LeggiEntita();
    bool LeggiOggetti();
    bool SaltaSezione();
    // Of a HEADER, only $ACADVER and $DWGCODEPAGE (another file's header).
    bool LeggiVersione();
    // The sections of the file as far as the data goes: true when every
    // section that began was closed; false, with the name of the section
    // (empty when the data ended right after its SECTION), when the data
    // ended inside one. `leggi(nome)` reads a section from the pair after its
    // name and tells whether its ENDSEC was read.
    template <class Leggi>
    bool Sezioni(std::string& troncata, Leggi leggi)
    {
        while (Gruppo()) {
            if (!Zero("SECTION"))
                continue;
            if (!Gruppo()) {
                troncata.clear();
                return false;
            }
            if (codice_ != 2) {
                Rimetti();
                continue;
            }
            const std::string nome(Trim());
            if (!leggi(nome)) {
                troncata = nome;
                return false;
            }
        }
        return true;
    }
    // The entities of an ENTITIES section into a block (a drawing read as one block).
    bool LeggiEntitaInBlocco(DrawkelBlock& blocco);
    // A name kept as written (text styles).
    const QString& NomeEsatto();

    Drawkel& d;
    // The header's view variables as this read found them (the process's
    // record takes them when the read succeeds).
    DxfHeaderViewSettings vista;
    // Every value that did not fit its field (one report per read).
    bool overflowSegnalato = false;

private:
    struct Intestazione;
    void assegnaVariabile(const std::string& nome, const Intestazione& v);
    // The groups of one record up to the next group 0 (left to be read
    // again): true, or false when the data ended inside the record.
    template <class F>
    bool leggiRecord(F&& applica)
    {
        while (Gruppo()) {
            if (codice_ == 0) {
                Rimetti();
                return true;
            }
            applica(codice_);
        }
        return false;
    }
    enum class Fine { Dati, Endsec, Endblk };
    bool leggiBlocco(const QString& filtro);
    Fine leggiEntitaIn(DrawkelCollection<DrawkelEntity>& entita, bool modoBlocco);
    bool leggiVertice(DrawkelEntity& polilinea);
    void assicuraLayer(const QString& nome);

    Drawkel& eventi_;
    DxfRighe& righe_;
    DxfCodifica codifica_ = DxfCodifica::Windows1252;
    DxfCodifica codePage_ = DxfCodifica::Windows1252;
    bool utf8_ = false;
    bool forzata_ = false;

    int codice_ = 0;
    std::string_view valore_;
    bool ripeti_ = false;
    bool fine_ = false;
    int64_t ultimoProgresso_ = -1;

    // Names already decoded, by their bytes.
    std::unordered_map<std::string, QString> nomi_;
    std::unordered_map<std::string, QString> nomiEsatti_;
    // Layers known to exist (exact names).
    QSet<QString> layerNoti_;
    // Where the entities of this read are made.
    std::shared_ptr<DrawkelInsiemeEntita> insieme_;
};

} // namespace caldavia
