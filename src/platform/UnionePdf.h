#pragma once

#include <QIODevice>
#include <vector>

namespace caldavia {

// Joins the PDF files that Qt's writer made of consecutive runs of one
// document's pages (each with the same settings) into one file with every
// page in the parts' order: the first part's objects as they are, its
// information, metadata and catalogue the file's own; the later parts'
// objects numbered on after the first part's (their information, metadata,
// catalogue and page tree left out), each font descriptor's subset tag
// made anew from its new number, as the writer makes it; one page tree with
// all the pages. Nothing is written unless every part reads as the writer's
// output and every reference it holds is to an object it has (NonUnibile
// otherwise). Each part's device is open for reading and can seek.
enum class EsitoUnionePdf { Unito, NonUnibile, ScritturaFallita };
EsitoUnionePdf UnisciPdf(const std::vector<QIODevice*>& parti, QIODevice& uscita);

} // namespace caldavia
