// What the settings need to know of the machine and its user.
#pragma once

namespace pictarelle {

struct SSystemFacts;

// The application must have its names, from which that of the data folder comes.
SSystemFacts readSystemFacts();

} // namespace pictarelle
