#include "archives/ArchivioStrutture.h"

#include "core/StatoApplicazione.h"

namespace caldavia {

DescrizioneArchivio DescrizioneStrutture()
{
    DescrizioneArchivio d;
    d.tag = QStringLiteral("Edilizie");
    d.caption = QStringLiteral("Archivio strutture edilizie");
    d.tabella = QStringLiteral("StruttureEdilizie");
    d.chiave = QStringLiteral("ID_struttura_edilizia");
    return d;
}

const std::vector<CasellaStruttura>& CaselleStrutture()
{
    static const std::vector<CasellaStruttura> c;
    return c;
}

std::optional<CasellaStruttura> CasellaNumericaStrutture(int) { return std::nullopt; }

const std::vector<RigaSerramento>& RigheSerramento()
{
    static const std::vector<RigaSerramento> r;
    return r;
}

void LogicaStrutture::CancellaStrati::operator()(LogicaStrati*) const {}

LogicaStrutture::LogicaStrutture(QSqlDatabase db, StatoApplicazione& stato, CondizioniProfilo condizioni)
    : FinestraCatalogo<StrutturaEdiliziaArchivio>(
          DescrizioneStrutture(), std::move(db), stato,
          {&stato.SelezioneStruttura, &stato.AppuntiStruttura, &stato.ArchivioStruttureAperto},
          [](StrutturaEdiliziaArchivio& s) -> int32_t& { return s.ID_struttura_edilizia; },
          &StrutturaEdiliziaArchivio::immagine),
      condizioni_(condizioni)
{
}

LogicaStrutture::~LogicaStrutture() = default;

bool LogicaStrutture::Text1Abilitato(int) const { return true; }
void LogicaStrutture::vsIndexTab1_Click(int) {}
void LogicaStrutture::vsIndexTab1V_Click(int) {}
void LogicaStrutture::Picture1_Resize(int, QSize) {}
void LogicaStrutture::Text1_GotFocus(int) {}
void LogicaStrutture::Text1_KeyPress(int, int16_t&) {}
void LogicaStrutture::Text1_LostFocus(int) {}
void LogicaStrutture::Option11_Click(int) {}
void LogicaStrutture::Option2_Click(int) {}
void LogicaStrutture::TextF_GotFocus(int) {}
void LogicaStrutture::TextF_KeyPress(int, int16_t&) {}
void LogicaStrutture::TextF_LostFocus(int) {}
void LogicaStrutture::VSFlexGrid3_Click(int, int) {}
void LogicaStrutture::CommittaRigaSerramento(int, int, const QString&) {}
void LogicaStrutture::Command1_Click(int) {}
void LogicaStrutture::ImpostaDatiInfisso(int) {}
void LogicaStrutture::RiportaDatiInfisso(int) {}
void LogicaStrutture::ricalcola_struttura() {}
float LogicaStrutture::calcola_spessore_totale() { return 0; }
double LogicaStrutture::calcola_resistenza_termica() { return 0; }
void LogicaStrutture::trasmittanza_serramento() {}
void LogicaStrutture::ricalcola_struttura_vetrata() {}
void LogicaStrutture::DisegnaDiagrammi() {}
void LogicaStrutture::ImportaTabella(const QString&) {}
void LogicaStrutture::Carica(const QSqlRecord&) {}
void LogicaStrutture::Mostra() {}
void LogicaStrutture::Salva(bool) {}
void LogicaStrutture::Azzera() {}
void LogicaStrutture::ImpostaAperto(bool aperto) { FinestraCatalogo<StrutturaEdiliziaArchivio>::ImpostaAperto(aperto); }
void LogicaStrutture::committa(int) {}

} // namespace caldavia
