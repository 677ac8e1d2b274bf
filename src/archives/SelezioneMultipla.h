#pragma once
// The multiple-record picker frmMultiRecord, below its widgets. A search that
// found several rows hands the picker the archive's name and its condition
// (built from fixed column names, its values bound); the picker lists the
// archive's rows that meet it, re-sorts them by a clicked column of the
// archive's fixed list, and returns the chosen row's key in IDRecordScelto.
#include "archives/Dialetto.h"

#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace caldavia {

struct StatoApplicazione;

struct ColonnaSelezione {
    QString campo;
    QString intestazione;
    int larghezza; // twips
    QString formato; // number mask, "" for none
};

struct ArchivioSelezione {
    QString nome;     // "Dati Climatici", "Generatori di calore", "Ponti termici", "Strutture edilizie"
    QString tabella;
    QString chiave;
    QStringList ordinePredefinito;
    std::vector<ColonnaSelezione> colonne; // the visible ones, in order
    // Sortable fields, each with its tie-break columns.
    std::vector<std::pair<QString, QStringList>> ordinamenti;
};

// The archive of a name (compared exactly), nullptr for another.
const ArchivioSelezione* ArchivioSelezioneDi(const QString& nome);

// How one column of the record set appears in the grid.
struct AspettoColonna {
    QString campo;
    bool visibile = false;
    QString intestazione;
    int larghezza = 700;
    QString formato;
};

class SelezioneMultipla {
public:
    // ArchivioChiamante and the search's condition ("" for every row); the
    // chosen key (IDRecordScelto) and the header sort's direction
    // (OrdinamentoDiscendenteSelezione) are the state's.
    SelezioneMultipla(QSqlDatabase db, StatoApplicazione& stato, QString archivioChiamante,
                      CondizioneSql condizione = {});

    QString Didascalia() const { return QStringLiteral("Archivio ") + archivio_; }

    // Load: opens the rows in the archive's default order, IDRecordScelto = 0.
    bool Carica(QString* errore = nullptr);
    // The statement of the current order.
    QString Istruzione() const;

    QSqlQueryModel& Modello() { return modello_; }
    // One entry per column of the record set.
    std::vector<AspettoColonna> Aspetto() const;

    // A header click on the model's column: re-sorts when it is a sortable
    // field of the archive, and flips the direction in any case. True when
    // the rows were read again.
    bool ClicIntestazione(int colonna);

    // Ok or a double-click with riga current (the first row when -1):
    // IDRecordScelto = its key, for a known archive. Annulla: 0.
    void Ok(int riga);
    void Annulla();

private:
    bool esegui(QString* errore);
    QString espressioneOrdine(const QString& campo) const;

    QSqlDatabase db_;
    StatoApplicazione& stato_;
    QString archivio_;
    const ArchivioSelezione* definizione_;
    CondizioneSql condizione_;
    QStringList ordine_; // ORDER BY items
    QSqlQueryModel modello_;
};

} // namespace caldavia
