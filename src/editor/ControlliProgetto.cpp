/*
 * Builds the table of control names the project window may use, once, and hands out a reference to
 * it. Plain controls and indexed arrays are written out here, while the names of the grids and of
 * the Text1 boxes come from LogicaProgetto::NomiGriglie and NomiText1, so those are changed at
 * their source. ControlliFinestra::Dichiara takes a table of this type and checks each name used
 * against it.
 */
#include "editor/ControlliProgetto.h"

#include "editor/CampiText1.h"
#include "editor/LogicaProgetto.h"

namespace caldavia {

// A row with a name alone is a single control, and a row with two numbers is an array with its
// first and last index. Gaps matter: Label1 has rows for 4 to 5 and for 10 to 14, so index 6 is in
// no row. A control added to the window needs its row here, or its run of indices widened.
const NomiControlli& NomiControlliProgetto()
{
    // Arrays have a row for each run of indices; the sheets' grids are the
    // logic's own list, the boxes Text1 those of their table.
    static const NomiControlli nomi(
        {
            {"C1Tab1", 0, 1}, {"C1Tab2"}, {"C1Tab2m"}, {"C1Tab3"}, {"C1Tab4"}, {"C1TabRete"},
            {"Check1"}, {"Check1m"}, {"Check2"}, {"Check3"}, {"Check4"}, {"Check_fotovoltaico"}, {"Check_solare_termico"},
            {"CheckF2"}, {"CheckF3"}, {"CheckF4"}, {"CheckF5"}, {"CheckF6"},
            {"Combo1"}, {"Combo1m"}, {"Combo2"}, {"Combo3"}, {"Combo4"}, {"Combo5"}, {"Combo6"}, {"Combo7"}, {"Combo8"},
            {"Combo9"}, {"Combo10"}, {"Combo11"}, {"Combo12"}, {"Combo13"}, {"Combo14"}, {"Combo15"}, {"Combo16"},
            {"Combo17"}, {"Combo18"}, {"Combo19"}, {"Combo20"}, {"Combo21"}, {"Combo22"}, {"Combo23"}, {"Combo24"},
            {"Combo25"}, {"Combo26"}, {"Combo27"}, {"Combo28"}, {"Combo29"}, {"Combo30"}, {"Combo31"}, {"Combo33"},
            {"Combo34"}, {"Combo35"}, {"Combo36"}, {"Combo37"},
            {"Command1"}, {"Command3", 0, 0}, {"Command4"}, {"Command5", 0, 1}, {"Command6"}, {"Command8"},
            {"Frame1", 3, 3}, {"Frame2", 0, 1}, {"Frame3"}, {"Frame5"}, {"Frame6m"}, {"Frame8"}, {"Frame10"}, {"Frame12"},
            {"Frame13"}, {"Frame14"}, {"Frame16"}, {"Frame17"}, {"Frame18"}, {"Frame19"}, {"Frame20"}, {"Frame21", 0, 5},
            {"FrameDistribuzione"}, {"FrameErogazione"}, {"FrameRete"}, {"FrameSemplificato"}, {"FrameTubo"},
            {"Image2m"}, {"Image4"},
            {"ImmaginePonteTipo"}, {"ImmagineStrutturaOpaca"}, {"ImmagineStrutturaVetrata"},
            {"Label1", 4, 5}, {"Label1", 10, 14}, {"Label1", 17, 18}, {"Label1", 20, 21}, {"Label1", 23, 31},
            {"Label1", 38, 38}, {"Label1", 40, 40}, {"Label1", 56, 56}, {"Label1", 58, 59}, {"Label1", 61, 61},
            {"Label1", 67, 67}, {"Label1", 87, 88}, {"Label1", 90, 90}, {"Label1", 92, 100}, {"Label1", 110, 122},
            {"Label2", 0, 0}, {"Label2", 3, 11}, {"Label2", 15, 15}, {"Label4"}, {"Label4m"}, {"Label7"}, {"Label9"},
            {"LabelTubo"},
            {"Option1"}, {"Option1m"}, {"Option2"}, {"Option11"}, {"OptionDis"}, {"OptionGen"},
            {"Picture6"},
            {"Text3", 0, 9}, {"TextTubo", 0, 14},
            {"Toolbar2.image"}, {"Toolbar2.imagedel"},
            {"vsIndexTab1"}, {"vsIndexTab2"}, {"vsIndexTab3"}, {"vsIndexTab4"}, {"vsIndexTab5"}, {"vsIndexTab6"},
            {"vsIndexTab7"}, {"vsIndexTab8"}, {"vsIndexTab10"}, {"vsIndexTab33"}
        },
        LogicaProgetto::NomiGriglie() + NomiText1());
    // The table is a function static, built on the first call and kept until the program ends, so
    // a caller may hold its address, as ControlliFinestra does with the pointer given to Dichiara.
    return nomi;
}

} // namespace caldavia
