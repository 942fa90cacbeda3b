// The one application of the window benchmarks, offscreen, so that they run without a display.
#pragma once

class QApplication;

namespace pictarelle {

QApplication& benchApplication();

} // namespace pictarelle
