/*
 * Grows, shortens and patches the writer's one vector, whose end is where the next bytes go.
 */
#include "engine/io/byte_writer.h"

#include <stdexcept>

namespace pictarelle {

void CByteWriter::bytes(ByteSpan data) {
    m_data.insert(m_data.end(), data.begin(), data.end());
}

void CByteWriter::zeros(size_t count) {
    m_data.resize(m_data.size() + count);
}

void CByteWriter::cutBack(size_t position) {
    m_data.resize(std::min(position, m_data.size()));
}

void CByteWriter::overwrite(size_t position, ByteSpan data) {
    // Testing the position first keeps the subtraction from wrapping below zero.
    if (position > m_data.size() || data.size() > m_data.size() - position)
        throw std::out_of_range("overwriting bytes that were never written");
    std::copy(data.begin(), data.end(), m_data.data() + position);
}

} // namespace pictarelle
