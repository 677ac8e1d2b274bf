#pragma once
// The open project filled at the model's full size (bench_progetto.cpp):
// every list full, a picture per catalogue type.

namespace caldavia::banco {

void ProgettoCompleto();

} // namespace caldavia::banco
