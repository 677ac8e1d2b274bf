#pragma once
#include "core/Progetto.h"
#include "core/ServiziFinestre.h"
#include "platform/FileIntero.h"
// The project writer: the whole project model as one XML document, saved as
// the project file. One writer serves every variant: the ordinary project
// file (*.fvn, root ProgettoFalvena10), the file with charts, the plain XML
// file (no pictures, no drawing, saved under the extension "xml") and the
// export for Quirela Professional (root ProgettoQuirela, asked for by the
// writer's options). The document is written from the field tables that the
// reader walks (core/ProgettoCampi.h, projectfile/CampiDocumento.h, the
// results registry of calc/RisultatiCalcolo.h): part by part of the root,
// each record's fields in their order, each in the form its table declares.
//
// Dates and times are written as the Italian locale writes them
// (13/12/2024, 14:05:09) whatever the user's locale, so that a file reads the
// same on every machine.
//
// Lists are written one item per slot in use, numbered 1, 2, 3 ... by
// `Numero`; the reader puts item n into slot n. So that a free slot before a
// slot in use does not shift the links, every link between records is
// written as the number that the record it names receives in the file (a
// link to a free slot becomes "none": 0, or the bare 1000 / 2000 of its
// kind). The open model is not changed by this translation.
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace caldavia {

class DocumentoProgetto;
class AvvisiProgetto;
class BarraStato;
class RegistroComandi;
struct ImpostazioniUtente;
struct ServiziMotoreCalcolo;
struct StatoApplicazione;

struct OpzioniDocumento {
    bool conGrafici = false;  // the file with charts
    bool xmlSemplice = false; // no picture and no drawing
    bool quirela = false;     // the companion product's variant
    QDateTime adesso = QDateTime::currentDateTime();
    // Where the text goes as it is made (ScriviDocumentoProgetto): then
    // TestoDocumentoProgetto returns only what has not gone yet. None keeps
    // the text whole.
    const ScaricoFile* scarico = nullptr;
    // The chart pictures of a file with charts: the section Grafici (unless
    // plain XML, in this edition's form) and, in the companion edition's
    // form, the section Diagrammi.
    ImmaginiFileGrafici grafici;
    // The notices told that the results section's calculation ran: those of
    // the document whose project is written, none for a copy.
    AvvisiProgetto* avvisi = nullptr;
    // The windows the header asks for the project editor's geometry, state,
    // tree width and node; none: no editor (zeros, "Dati Generali").
    const ServiziFinestre* finestre = nullptr;

    // The variants these options ask for (projectfile/CampiDocumento.h).
    unsigned Varianti() const;
};

// What the document's text reads besides the project: the settings (the
// section Opzioni, and the parameters of the results step's calculation), the
// command registry (the results step runs when menu_fabbisogno is enabled;
// the plan's display switches), the status bar for the progress shown while
// the plan is written, and the engine's archive look-ups for the calculation.
struct ContestoDocumento {
    ImpostazioniUtente& impostazioni;
    const RegistroComandi& comandi;
    BarraStato& barra;
    const ServiziMotoreCalcolo& servizi;
};

// What a save is handed by its caller: the settings, command registry,
// status bar and look-ups the document's text reads (ContestoDocumento), the
// program state whose messages stay silent while it runs, and the windows it
// asks (the project editor commits its pending input first and gives its
// geometry for the header; the charts window gives its pictures to a file
// with charts). A written project file joins the recent files of these
// settings and registry.
struct ContestoSalvataggio {
    ImpostazioniUtente& impostazioni;
    StatoApplicazione& stato;
    RegistroComandi& comandi;
    BarraStato& barra;
    const ServiziFinestre& finestre;
    const ServiziMotoreCalcolo& servizi;

    // What the document's text takes of these.
    ContestoDocumento Documento() const { return {impostazioni, comandi, barra, servizi}; }
};

// The project document as the model holds it now. Changes nothing but what
// the results step calculates.
QByteArray TestoDocumentoProgetto(Progetto& p, const ContestoDocumento& contesto, const OpzioniDocumento& opzioni);

// The path a plain XML save writes: the given path with its extension
// replaced by "xml" (added when it has none).
QString PercorsoXmlSemplice(const QString& percorso);

// The writer (SalvaProgettoXML): commits the editor's input through
// contesto.finestre (except for the export, whose command commits before it
// prepares its copy), builds the document and saves it through a temporary
// file beside the target, renamed over it when complete, so a failure leaves
// the old file whole. Progress 25, 50, 75, 100 %, messages suspended
// meanwhile.
// On success, unless plain XML or the export: ProgettoModificato := false and
// the path joins the recent files. On failure a critical message names the
// file and the cause, nothing else changes, and the result is false.
// The document's project gives its notices (the document's Avvisi(): the
// builder's, and salvato(percorso) after a written project file).
bool SalvaProgettoXML(DocumentoProgetto& documento, const QString& percorso, const ContestoSalvataggio& contesto,
                      bool conGrafici = false, bool xmlSemplice = false);
// The same for a project of no document, without notices (the export writes
// a copy).
bool SalvaProgettoXML(Progetto& p, const QString& percorso, const ContestoSalvataggio& contesto,
                      bool conGrafici = false, bool xmlSemplice = false);
// The same in the variant that `opzioni` asks for (conGrafici, xmlSemplice,
// quirela); the save fills in the rest of the options itself.
bool SalvaProgettoXML(Progetto& p, const QString& percorso, const ContestoSalvataggio& contesto,
                      const OpzioniDocumento& opzioni);

} // namespace caldavia
