#pragma once
// The names the records of every drawing share (entity types, layers, line
// types, text and dimension styles, block names, attribute tags): each text
// is kept once, for the whole process, and a record holds its 32-bit number.
// A number stays valid, and the text it gives stays where it is, for the
// life of the process. Id 0 is the empty text. Not for use by several
// threads at once (the drawing model lives on the user-interface thread).
//
// Handles are held as their value when they are written the way the writer
// writes them (upper-case hexadecimal without leading zeros, below 2^63);
// any other text is held as a name, so that it reads back as it was written.
#include <QString>
#include <cstdint>
#include <string_view>

namespace caldavia {

class CodificatoreTesto;

// A name in upper case, as the records hold names. While a file is read in
// a code page (DrawkelPaginaMaiuscole), a letter whose upper case that page
// cannot write stays as it is, so that the name is written back as it was
// read ("ƒ" in Windows-1252, which has no "Ƒ").
QString DrawkelMaiuscole(const QString& testo);

// The page of the file being read on this thread, for DrawkelMaiuscole,
// while the object lives (null: every letter is upper-cased); the one
// before comes back after it.
class DrawkelPaginaMaiuscole {
public:
    explicit DrawkelPaginaMaiuscole(CodificatoreTesto* pagina);
    ~DrawkelPaginaMaiuscole();
    DrawkelPaginaMaiuscole(const DrawkelPaginaMaiuscole&) = delete;
    DrawkelPaginaMaiuscole& operator=(const DrawkelPaginaMaiuscole&) = delete;
    void Cambia(CodificatoreTesto* pagina);

private:
    CodificatoreTesto* prima_;
};

namespace DrawkelNomi {

uint32_t Id(const QString& testo);
const QString& Testo(uint32_t id);
// How many texts are held (for tests and measures).
uint32_t Quanti();

} // namespace DrawkelNomi

// A handle in 64 bits: 0 none, a value below 2^63 that value, else the name
// of its text (the top bit set).
namespace DrawkelHandle {

uint64_t DaTesto(const QString& testo);
// The same from the bytes of a file (Latin-1 digits; any other byte makes a text).
uint64_t DaByte(std::string_view testo);
QString Testo(uint64_t handle);
// The handle's value as a number (0 when its text is no hexadecimal number).
uint64_t Valore(uint64_t handle);

} // namespace DrawkelHandle

} // namespace caldavia
