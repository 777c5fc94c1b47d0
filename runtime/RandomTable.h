// The random table: 100000 floats in -1..1 drawn from its own deterministic generator.
#pragma once

// Fills randomTable (runs of 10 entries) with 2 * r / 32767 - 1, r from a fresh Rand15.
void fillRandomTable();
