// The playback of an older event stream.
#pragma once

#include <string>

namespace pictarelle {

class CDocument;

// As playEventFile. The picture records nothing, during the playback or after it.
bool playOlderStream(CDocument& document, const std::string& path);

} // namespace pictarelle
