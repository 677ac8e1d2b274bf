#pragma once
// The project window's pick lists whose items are fixed in the program. The
// project file stores most of them as the position of the item chosen, so
// the order of the items below is part of the file format; trailing blanks
// belong to the items as shown.
#include <QString>
#include <QStringList>
#include <vector>

namespace caldavia {

struct ListaFissa {
    QString nome;   // the control: "Combo28", "Combo1m", ...
    QStringList voci;
};

// The lists in the order the window fills them when it loads: the four of
// the intermittent heating first, then from Combo27 to Combo17, the hatch
// list Combo1m among them, the renewables lists last.
const std::vector<ListaFissa>& ListeFisseProgetto();

// The lists of the generator's Appendice B3 panel (Combo21 .. Combo25) and
// the return temperatures of Combo10.
const std::vector<ListaFissa>& ListeGeneratoreB3();
const ListaFissa& ListaTemperatureRitorno();

// The items of one list by its control name; empty for a name without one.
QStringList VociListaFissa(const QString& nome);

// The twelve typologies of the generator's Prospetto 23 panel (Option1(0) ..
// Option1(11)), the methods of OptionGen (0 .. 2) and of OptionDis (0 and 2).
const QStringList& TipologieGeneratore();
const QStringList& MetodiGenerazione();
QString MetodoDistribuzione(int indice);

} // namespace caldavia
