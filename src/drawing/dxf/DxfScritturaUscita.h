#pragma once
// The line output of the DXF writer: group-code and value lines ended by
// CR LF, collected in a buffer that is handed to the file in large pieces
// (or kept whole when the text is wanted in memory), with the value forms
// that every section writer uses and the encoding of texts for the version
// written.
#include "platform/DecodificaTesto.h"

#include <QIODevice>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace caldavia::dxfscrittura {

// How texts reach the file: UTF-8 (AC1021 and later), Windows-1252, the
// part of Latin-1 that Windows-1252 shares (files labelled "iso8859-1"), or
// another code page (Pagina, the one a CodificatoreTesto holds); a character
// the encoding lacks is written as \U+XXXX.
enum class Codifica { Utf8, Windows1252, Latin1, Pagina };
Codifica CodificaPerVersione(int16_t versione);

// The real form: at most `precisione` decimals, at least one (none for a
// precision of 0), rounded, "." as separator, no grouping; a value that is
// not finite is written as 0.
void AccodaReale(std::string& out, double valore, int precisione);
// A single-precision value is written from its shortest decimal text.
void AccodaReale(std::string& out, float valore, int precisione);
// The text of a value line encoded for the file; control characters other
// than the tab, which would break the line structure, become blanks.
void AccodaTesto(std::string& out, const QString& testo, Codifica codifica, CodificatoreTesto* pagina = nullptr);

// The value of a handle text: 1 to 16 hexadecimal digits, not all zero;
// 0 when the text is no handle.
uint64_t ValoreHandle(const QString& handle);

// The handles already written in one file.
class InsiemeHandle {
public:
    // False when the value was there already.
    bool Inserisci(uint64_t valore);
    bool Contiene(uint64_t valore) const;

private:
    void cresci();
    std::vector<uint64_t> celle_; // 0 marks a free cell
    size_t usate_ = 0;
};

// A group code as its line is written: the number right-aligned in
// `colonne` columns. Three is the format's rule ("  0", " 10", "100"); a few
// lines keep forms of their own, which the writers name where they write them
// (" 5" for an entity's handle, "   5" in the OBJECTS section, "70" in the
// HEADER section...). A number longer than the columns takes its own length.
struct Codice {
    constexpr Codice(int numero, int colonne = 3) : numero(int16_t(numero)), colonne(int8_t(colonne)) {}
    int16_t numero;
    int8_t colonne;
};

class Uscita {
public:
    // device: the file, written whenever the buffer is full; null keeps the
    // whole text in memory.
    Uscita(QIODevice* device, Codifica codifica, int precisione);
    // The text handed to `ricevi` in pieces of a few megabytes as it is
    // made; a piece it refuses (false) makes the output fail.
    using Ricevente = std::function<bool(std::string_view pezzo)>;
    Uscita(Ricevente ricevi, Codifica codifica, int precisione);

    void Riga(std::string_view testo)
    {
        buf_.append(testo);
        buf_.append("\r\n", 2);
        if (aPezzi_ && buf_.size() >= kSoglia)
            scarica();
    }
    // The line of a group code: the one formatter of every code line.
    void RigaCodice(Codice c)
    {
        char testo[8];
        int n = 0;
        char cifre[8];
        int quante = 0;
        unsigned v = unsigned(c.numero < 0 ? -c.numero : c.numero);
        do {
            cifre[quante++] = char('0' + v % 10);
            v /= 10;
        } while (v && quante < 7);
        if (c.numero < 0)
            cifre[quante++] = '-';
        for (int i = quante; i < c.colonne && n < 7 - quante; ++i)
            testo[n++] = ' ';
        while (quante)
            testo[n++] = cifre[--quante];
        Riga(std::string_view(testo, size_t(n)));
    }
    void Testo(const QString& testo);
    // " 7", "-1".
    void Intero(int64_t valore);
    // " 7 ".
    void Colore(int32_t valore);
    void Reale(double valore);
    void Reale(float valore);
    // The general form: up to 15 significant digits, a blank before a value
    // that is not negative (" 2460000", " .5").
    void Numero(double valore);
    // The short form of the text styles: up to 7 significant digits.
    void NumeroBreve(float valore);

    // A group: the code line, then the value line.
    void G(Codice codice, std::string_view valore)
    {
        RigaCodice(codice);
        Riga(valore);
    }
    void GT(Codice codice, const QString& valore)
    {
        RigaCodice(codice);
        Testo(valore);
    }
    void GI(Codice codice, int64_t valore)
    {
        RigaCodice(codice);
        Intero(valore);
    }
    void GC(Codice codice, int32_t valore)
    {
        RigaCodice(codice);
        Colore(valore);
    }
    void GR(Codice codice, double valore)
    {
        RigaCodice(codice);
        Reale(valore);
    }
    void GR(Codice codice, float valore)
    {
        RigaCodice(codice);
        Reale(valore);
    }

    Codifica CodificaTesti() const { return codifica_; }
    // The texts from here on in `pagina`.
    void ImpostaPagina(CodificaTesto pagina);
    // Writes what the buffer holds; false when the file refused some of it.
    bool Concludi();
    bool Fallita() const { return fallita_; }
    QString Errore() const { return errore_; }
    // The whole text (memory output).
    std::string& Contenuto() { return buf_; }

private:
    static constexpr size_t kSoglia = size_t(4) << 20;
    void scarica();

    std::string buf_;
    QIODevice* device_ = nullptr;
    Ricevente ricevi_;
    bool aPezzi_ = false; // to the file or to ricevi_, a piece at a time
    Codifica codifica_;
    std::unique_ptr<CodificatoreTesto> pagina_;
    int precisione_;
    bool fallita_ = false;
    QString errore_;
};

} // namespace caldavia::dxfscrittura
