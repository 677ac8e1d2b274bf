#pragma once
// The project document's own table, beside the model's (core/ProgettoCampi.h):
// the variants of the file, which of the root's parts each carries, and the
// elements of the header with their forms. The writer and the reader take
// these names from here.
#include "core/ProgettoCampi.h"

#include <array>
#include <cstdint>

namespace caldavia {

// The variants of the project file, as flags: a file with charts, a plain XML
// file (no pictures, no drawing), the export for Quirela Professional. The
// ordinary project file has none.
enum VarianteFile : unsigned {
    ConGrafici = 1u << 0,
    XmlSemplice = 1u << 1,
    Quirela = 1u << 2,
};

// The variants a part of the root needs: the charts are in the file with
// charts only. Every other part is in every variant; what a part leaves out
// in a variant is its own rule (no picture in a plain XML file, nor the
// drawing).
constexpr unsigned VariantiRichieste(Parte parte) { return parte == Parte::Grafici ? ConGrafici : 0u; }
constexpr bool ParteNelFile(Parte parte, unsigned varianti)
{
    return (varianti & VariantiRichieste(parte)) == VariantiRichieste(parte);
}

// The header's elements, in file order.
enum class VoceIntestazione : uint8_t {
    Programma,
    VersioneMajor,
    VersioneMinor,
    VersioneRevision,
    IdentificativoXML,
    DataCreazioneProgetto,
    OraCreazioneProgetto,
    DataUltimaModifica,
    OraUltimaModifica,
    TempoImpiegato,
    OSName,
    WinSysDir,
    AppPath,
    FormTop,
    FormLeft,
    FormHeight,
    FormWidth,
    FormTreeViewWidth,
    FormTreeViewNode,
    FormWindowState,
};

// One header element: its name and, for a number, the mask it is written
// through (nullptr: plain text).
struct CampoIntestazione {
    VoceIntestazione voce;
    const char* nome;
    const char* maschera;
};

inline constexpr const char* MascheraGeometria = "########################0";

inline constexpr std::array<CampoIntestazione, 20> CampiIntestazione{{
    {VoceIntestazione::Programma, "Programma", nullptr},
    {VoceIntestazione::VersioneMajor, "VersioneMajor", "####0"},
    {VoceIntestazione::VersioneMinor, "VersioneMinor", "00"},
    {VoceIntestazione::VersioneRevision, "VersioneRevision", "0000"},
    {VoceIntestazione::IdentificativoXML, "IdentificativoXML", nullptr},
    {VoceIntestazione::DataCreazioneProgetto, "DataCreazioneProgetto", nullptr},
    {VoceIntestazione::OraCreazioneProgetto, "OraCreazioneProgetto", nullptr},
    {VoceIntestazione::DataUltimaModifica, "DataUltimaModifica", nullptr},
    {VoceIntestazione::OraUltimaModifica, "OraUltimaModifica", nullptr},
    {VoceIntestazione::TempoImpiegato, "TempoImpiegato", nullptr},
    {VoceIntestazione::OSName, "OSName", nullptr},
    {VoceIntestazione::WinSysDir, "WinSysDir", nullptr},
    {VoceIntestazione::AppPath, "AppPath", nullptr},
    {VoceIntestazione::FormTop, "FormTop", MascheraGeometria},
    {VoceIntestazione::FormLeft, "FormLeft", MascheraGeometria},
    {VoceIntestazione::FormHeight, "FormHeight", MascheraGeometria},
    {VoceIntestazione::FormWidth, "FormWidth", MascheraGeometria},
    {VoceIntestazione::FormTreeViewWidth, "FormTreeViewWidth", MascheraGeometria},
    {VoceIntestazione::FormTreeViewNode, "FormTreeViewNode", nullptr},
    {VoceIntestazione::FormWindowState, "FormWindowState", MascheraGeometria},
}};

constexpr const char* NomeIntestazione(VoceIntestazione voce) { return CampiIntestazione[size_t(voce)].nome; }

// Every entry stands at the index of its element.
static_assert([] {
    for (size_t i = 0; i < CampiIntestazione.size(); ++i)
        if (size_t(CampiIntestazione[i].voce) != i)
            return false;
    return true;
}());

} // namespace caldavia
