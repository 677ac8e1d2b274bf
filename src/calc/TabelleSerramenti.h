#pragma once
// The window lists that the frame and glazing dialogs offer and the CENED
// export names again by the index chosen there: the frame materials with
// their transmittance (UNI EN ISO 10077-1) and the classes of normal
// emissivity of the glazing.
#include <QString>

#include <iterator>

namespace caldavia {

struct MaterialeTelaio {
    const char* nome;
    float trasmittanza; // W/(m² K)
};

// In the order of the frame dialog's list (a window's tipo_telaio).
inline constexpr MaterialeTelaio MaterialiTelaio[] = {
    {"Poliuretano con anima dimetallo e spessore di PUR >= 5 mm", 2.8f},
    {"PVC - profilo vuoto con 2 camere cave", 2.2f},
    {"PVC - profilo vuoto con 3 camere cave", 2.0f},
    {"Legno duro spessore 70 mm", 2.1f},
    {"Legno tenero spessore 70 mm", 1.8f},
    {"Metallo con taglio termico - distanza minma di 20 mm tra sezioni opposte di metallo", 2.4f},
    {"Telaio metallico senza taglio termico", 5.9f},
};

// The material's name, "" for an index outside the list.
inline QString NomeMaterialeTelaio(int indice)
{
    return indice >= 0 && indice < int(std::size(MaterialiTelaio)) ? QString::fromUtf8(MaterialiTelaio[indice].nome)
                                                                   : QString();
}

// In the order of the glazing dialog's list (a window's tipo_emiss).
inline constexpr const char* ClassiEmissivitaVetro[] = {
    "Vetro normale: 0,89",
    "Una lastra con trattamento superficiale: <= 0,20",
    "Una lastra con trattamento superficiale: <= 0,15",
    "Una lastra con trattamento superficiale: <= 0,10",
    "Una lastra con trattamento superficiale: <= 0,05",
};

} // namespace caldavia
