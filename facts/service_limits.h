#pragma once
// Where the service listens and how much of a request it reads.

#include <QtGlobal>

// The service listens on the loopback address, this port, and nowhere else.
constexpr quint16 kServicePort = 1978;
// A request is what arrives in one piece on its connection, at most this
// many bytes; a longer request is cut there.
constexpr int kMaxRequestBytes = 6144;
