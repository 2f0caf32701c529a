#pragma once
// The demo catalogue (demo/schema.sql and demo/catalogue.sql), read once per
// test process into a Catalogue value.

#include "catalogue/catalogue.h"

// Loaded on first use from an in-memory database; copy it to add codes.
const Catalogue& demoCatalogue();
