// The throw-away PostgreSQL cluster of the archive tests, shared here.
#include "archives/ServerProva.cpp"
