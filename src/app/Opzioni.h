#pragma once
// The options dialog frmOptions below its widgets: the state of its controls
// (named after them), the working copy of the settings it edits, and what its
// buttons, grids and choosers do.
//
// The dialog works on a copy of the settings (with the report date and the
// 19 hatch pictures): "Ripristina", the archive file chosen with "Sfoglia...",
// the plan font size and the edits of the heating periods change the copy
// only. "OK" reads the controls into it and commits it to the program's
// settings, the store, the archive connection and the hatch library;
// "Annulla" and the close box leave everything as it was.
#include "core/Impostazioni.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace caldavia {

// The entries of the dialog's lists.
const QStringList& OrdiniProfessionali();  // Combo1: "Ingegneri", "Geometri", "Architetti", "Periti"
const QStringList& UnitaFabbisogno();      // Combo3: "MJ", "kWh"
const QStringList& UnitaDispersioni();     // Combo4: "W", "kcal/h"
// The 19 hatch types of Combo2, in the order of the pictures of
// ImageListRetini ("Acqua" ... "Vetro"); the keys the hatch library gets.
const QStringList& TipiRetino();

// The ODBC data sources the driver manager knows (user and system), with
// "(None)" among them, sorted without regard to case. Nothing is reported:
// without a driver manager the list holds "(None)" alone.
QStringList GetDSNsAndDrivers();

class Opzioni {
public:
    // The limit grids of the page "Limiti di Legge".
    enum Griglia { VSFlexGrid3, VSFlexGrid4, VSFlexGridU1, VSFlexGridU2, VSFlexGridU3, VSFlexGridU4 };

    // Load: the copy of the settings, DatabaseIniziale, the data sources,
    // the controls filled, the hatch pictures copied, none selected.
    Opzioni();

    // ---- The controls ---------------------------------------------------------
    // Page "Dati generali"
    std::array<QString, 4> CSText1;   // 0 name, 1 province, 2 number, 3 (hidden) 1 / Parametri010
    QString Combo1;                   // professional order, as typed or chosen
    int Combo3 = -1;                  // (hidden) energy unit, index in UnitaFabbisogno(), -1 none
    int Combo4 = -1;                  // heat-loss unit, index in UnitaDispersioni(), -1 none
    // Text1(0..7) the boundary conditions (2, 3 winter and 5, 4 summer
    // temperatures; 0, 1 winter and 6, 7 summer humidities), Text1(12..15)
    // SQL Server password, user, server and database, Text1(20) the archive file.
    std::array<QString, 21> Text1;
    // Page "Archivi"
    int Option1 = -1;                 // selected origin 0 Access, 1 ODBC, 2 SQL Server; -1 none
    QString cboDSNList;               // its text
    QStringList ElencoDSN;            // its entries
    // Page "Stampa"
    bool Check3D3 = false;            // designer and company on every page
    bool Check3D4 = false;            // page numbers
    bool Check3D5 = false;            // colour
    bool Check3D6 = false;            // date in the reports
    QString CSLong1;                  // first page number
    QDate DTPicker1;                  // the report date
    QString Label4;                   // report font
    // Page "Disegno"
    std::array<int32_t, 4> Label7{};  // background, lines, grid, axes (stored colour values)
    QString Label3;                   // plan font
    bool Check1 = false;              // structure numbers in the plan
    int Combo2 = -1;                  // hatch type, -1 none
    // Page "Limiti di Legge": the cells [row][column] as the grids show them,
    // fixed row 0 and column 0 included; the U grids [grid][row] of column 1.
    std::array<std::array<QString, 9>, 3> CelleEPi[2];
    std::array<std::array<QString, 7>, 4> CelleU;
    int Option2 = -1;                 // TipoTarga, -1 none

    // The text of a cell of a limit grid.
    QString Cella(Griglia griglia, int riga, int colonna) const;
    // The text of a cell of the heating-period grid Grid1 (7 rows, 4 columns).
    QString CellaGrid1(int riga, int colonna) const;
    // The shown hatch picture (none while no type is selected).
    QImage Image2() const;
    bool Command1Abilitato() const { return Combo2 >= 0; }

    // ---- The working copy -------------------------------------------------------
    const ImpostazioniUtente& Copia() const { return copia_; }
    std::array<QImage, 19> ImmaginiRetini;
    bool RetiniModificati = false;
    QString DatabaseIniziale;
    bool OrigineDatiCambiata = false;
    // The dialog's answer: "ok" after "OK", "" after "Annulla"; the close box
    // leaves it as it was.
    QString Risposta;

    // The picture chooser of "Scegli immagine..." (ScegliImmagine of
    // core/Immagini.h; no picture when the user gives up or the file does
    // not load).
    std::function<QImage()> ScegliImmagine;

    // ---- Events -----------------------------------------------------------------
    // Every setting into its control (the professional orders, the units, the
    // texts and numbers, the date, colours, fonts, checks, origin, limits).
    void RiempiControlliOpzioni();
    // "Sfoglia...": the archive file chosen goes into the copy and Text1(20);
    // false when the dialog was cancelled.
    bool Command6_Click();
    // A font chosen for the plan: its name shown, its size into the copy.
    void CaratterePlanimetria(const QString& nome, float dimensione);
    // "Scegli immagine...": the chosen picture for the selected type; false
    // when there is none.
    bool Command1_Click();
    // A click on a cell of Grid1 (hours, first or last day of zone = row).
    void Grid1_Click(int riga, int colonna);
    // A click on a cell of a limit grid: the input box edits its text.
    void Griglia_Click(Griglia griglia, int riga, int colonna);
    // "Ripristina": after the question, the defaults into the copy and the
    // controls refilled; false when the user answered No.
    bool Command5_Click();
    // "OK": the controls read and everything committed. False, with nothing
    // committed, when an archive window to be closed stayed open.
    bool cmdOK_Click();
    // "Annulla".
    void cmdCancel_Click();

private:
    ImpostazioniUtente copia_;
    QDate dataStampa_;
    bool classiRipristinate_ = false;
};

// The dialog's prompts of the input box.
QString PromptLimite(Opzioni::Griglia griglia, int riga, int colonna);

} // namespace caldavia
