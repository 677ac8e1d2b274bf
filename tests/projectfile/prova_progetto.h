#pragma once
// Shared set-up of the project-file tests: the fixtures of tests/data/projects,
// files written into a temporary folder, opening with the messages captured,
// and a snapshot of everything an opening may change.
#include "percorsi_prova.h"
#include "ambiente_prova.h"
#include "core/Comandi.h"
#include "core/ProgettoVuoti.h"
#include "core/StatoApplicazione.h"
#include "platform/GuardiaValore.h"
#include "platform/MessageBox.h"
#include "projectfile/AperturaProgetto.h"
#include "projectfile/DumpProgetto.h"
#include "support/contesto_progetto.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace caldavia::prova {

inline QString Fixture(const QString& nome)
{
    return QStringLiteral(CALDAVIA_TEST_DATA "/projects/") + nome;
}

inline QByteArray LeggiFixture(const QString& nome)
{
    QFile file(Fixture(nome));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << nome.toStdString();
    return file.readAll();
}

// Everything an opening shows or changes: the model, the names and flags of
// the project, what the reading found (`letto`: the drawing, the warnings),
// the plan's display switches.
inline QByteArray Istantanea(const RisultatoLettura& letto)
{
    QJsonObject json = ProgettoLettoInJson(DocumentoCorrente(), letto);
    for (const char* voce : {"mnuShowGrid", "mnuShowAxes", "mnuShowBasePoint", "mnuShowLimits", "menu_salva"})
        json.insert(QString::fromLatin1(voce), Comandi().Voce(QString::fromLatin1(voce)).Spuntata());
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

class ProvaProgetto : public ::testing::Test {
protected:
    // The test's own document, handed to what it tests.
    DocumentoDiProva documento_;
    // The hooks this test replaces, put back when it ends.
    GuardiaValore<ServiziFinestre> finestre_{Finestre()};
    void SetUp() override
    {
        AmbienteNuovo();
    }
    void TearDown() override { AmbienteNuovo(); }

    // A file of the temporary folder holding the given bytes.
    QString Scrivi(const QString& nome, const QByteArray& contenuto)
    {
        const QString percorso = cartella_.filePath(nome);
        QFile file(percorso);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contenuto);
        return percorso;
    }

    // Opens a file with the messages captured into `messaggi` and what the
    // reading found into `letto` (left as it was when the file does not open).
    EsitoApertura Apri(const QString& percorso, bool quirela = false)
    {
        CatturaMessaggi cattura;
        Stato().AperturaProgettoQuirela = quirela;
        const EsitoApertura esito =
            CaricaProgetto(DocumentoCorrente(), percorso, prova::AperturaDelProgramma(), &letto);
        Stato().AperturaProgettoQuirela = false;
        messaggi = cattura.messaggi;
        return esito;
    }
    EsitoApertura ApriTesto(const QByteArray& contenuto, bool quirela = false)
    {
        return Apri(Scrivi(QStringLiteral("prova.fvn"), contenuto), quirela);
    }

    QTemporaryDir cartella_;
    std::vector<Messaggio> messaggi;
    // What the reading of the last file opened found beside the model.
    RisultatoLettura letto;
};

} // namespace caldavia::prova
