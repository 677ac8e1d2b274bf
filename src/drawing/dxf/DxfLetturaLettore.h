#pragma once
// The DXF reader's working parts, shared by the files of the reader.
#include "drawing/modello/Drawkel.h"
#include "drawing/dxf/DxfLettura.h"
#include "drawing/dxf/DxfLetturaRighe.h"
#include "drawing/dxf/DxfLetturaTesto.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace caldavia {

template <class T>
struct TabellaDxf;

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
    QString Testo() const { return DxfDecodifica(valore_, codifica_, !utf8_); }
    QString TestoTrim() const { return DxfDecodifica(Trim(), codifica_, !utf8_); }
    // Trimmed and upper-cased, kept once for names that repeat (layers, line types).
    const QString& Nome() { return DrawkelNomi::Testo(NomeId()); }
    // The same as the number of the name (see DrawkelNomi).
    uint32_t NomeId() { return nomi_.Id(Trim(), codifica_, !utf8_, true); }
    // Trimmed, as written.
    uint32_t NomeEsattoId() { return nomiEsatti_.Id(Trim(), codifica_, !utf8_, false); }
    // The value as a number for a field of double precision: one beyond the
    // range of a double is held as the largest double of its sign and reported.
    double Reale() { return RealeDa(DxfNumero(valore_)); }
    double RealeDa(double value);
    // The same for a field of single precision, clamped to its range.
    float Singolo() { return SingoloDa(Reale()); }
    float SingoloDa(double value);
    // The handle of the value (its 64-bit form, see DrawkelHandle).
    uint64_t Handle();
    // GroupValueToInteger of the value.
    int16_t Intero() const { return GroupValueToInteger(DxfNumero(valore_)); }
    // Rounded half to even; clamped to the field's range and reported.
    int16_t Corto();
    int32_t Lungo();
    int16_t CortoDa(double value);
    int32_t LungoDa(double value);

    // ---- Progress and errors ------------------------------------------------------------------
    void Progresso();
    // A value that did not fit its field (reported once per read).
    void Overflow();
    void Errore(int16_t code, const QString& text) { eventi_.RaiseError(code, text); }
    // Group 9 $ACADVER and $DWGCODEPAGE set the decoding of later texts
    // (before AC1021 the "\U+XXXX" forms read as their characters).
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

    Drawkel& d;
    // The header's view variables as this read found them (the process's
    // record takes them when the read succeeds).
    DxfHeaderViewSettings vista;
    // Every value that did not fit its field (one report per read).
    bool overflowSegnalato = false;

private:
    struct Intestazione;
    // Reads a header variable into the model; false when the model does not
    // write it back (no row of its own, or a row only read).
    bool assegnaVariabile(const std::string& nome, const Intestazione& v);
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
    // One record of a table: false when the data ended inside it.
    template <class T>
    bool leggiVoceTabella(const TabellaDxf<T>& tabella);
    enum class Fine { Dati, Endsec, Endblk };
    bool leggiBlocco(const QString& filtro);
    Fine leggiEntitaIn(DrawkelCollection<DrawkelEntity>& entita, bool modoBlocco);
    bool leggiVertice(DrawkelEntity& polilinea);
    void assicuraLayer(uint32_t nome);

    Drawkel& eventi_;
    DxfRighe& righe_;
    DxfCodifica codifica_ = DxfCodifica::Windows1252;
    DxfCodifica codePage_ = DxfCodifica::Windows1252;
    bool utf8_ = false;
    bool forzata_ = false;
    // The page of the names for their upper case, while the file is read.
    void aggiornaPagina();
    std::unique_ptr<CodificatoreTesto> pagina_;
    DrawkelPaginaMaiuscole maiuscole_{nullptr};

    int codice_ = 0;
    std::string_view valore_;
    bool ripeti_ = false;
    bool fine_ = false;
    int64_t ultimoProgresso_ = -1;

    // The numbers of the names met, by their bytes; the name met last is
    // matched first, without hashing (names mostly come again at once).
    class Nomi {
    public:
        uint32_t Id(std::string_view byte, DxfCodifica codifica, bool codiciUnicode, bool maiuscolo)
        {
            if (ultimoValido_ && byte == ultimo_)
                return ultimoId_;
            auto it = perByte_.find(byte);
            if (it == perByte_.end()) {
                const QString testo = DxfDecodifica(byte, codifica, codiciUnicode);
                it = perByte_.emplace(std::string(byte), DrawkelNomi::Id(maiuscolo ? DrawkelMaiuscole(testo) : testo)).first;
            }
            ultimo_.assign(byte);
            ultimoId_ = it->second;
            ultimoValido_ = true;
            return ultimoId_;
        }
        void Clear()
        {
            perByte_.clear();
            ultimoValido_ = false;
        }

    private:
        struct Hash {
            using is_transparent = void;
            size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
        };
        std::unordered_map<std::string, uint32_t, Hash, std::equal_to<>> perByte_;
        std::string ultimo_;
        uint32_t ultimoId_ = 0;
        bool ultimoValido_ = false;
    };
    Nomi nomi_;
    Nomi nomiEsatti_;
    Nomi nomiTipo_; // entity types, apart so that they do not push the layer out
    // Layers known to exist (numbers of their names), and the one met last.
    std::unordered_set<uint32_t> layerNoti_;
    uint32_t ultimoLayer_ = 0;
    // Where the entities of this read are made.
    std::shared_ptr<DrawkelInsiemeEntita> insieme_;
};

} // namespace caldavia
