#pragma once
// completo.fvn opened as the program opens it, into the current document.
#include "ambiente_prova.h"
#include "calc/progetto_prova.h"
#include "core/DocumentoProgetto.h"
#include "percorsi_prova.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "support/contesto_progetto.h"

#include <gtest/gtest.h>

namespace caldavia::prova {

inline void ApriCompleto()
{
    AzzeraAmbiente();
    CatturaMessaggi cattura;
    ASSERT_EQ(CaricaProgetto(DocumentoCorrente(), QStringLiteral(CALDAVIA_TEST_DATA "/projects/completo.fvn"),
                             AperturaDelProgramma()),
              EsitoApertura::Aperto);
}

} // namespace caldavia::prova
