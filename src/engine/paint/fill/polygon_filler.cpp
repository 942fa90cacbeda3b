#include "engine/paint/fill/polygon_filler.h"

#include "engine/core/containers/quick_sort.h"
#include "engine/paint/stroke/stroke_point.h"

#include <numeric>

namespace pictarelle {
namespace {

// Widens one axis of the box. A coordinate that is already within the last pixel does not move the far edge.
void widen(float& low, float& high, float value) {
    if (value < low)
        low = value;
    else if (value >= high)
        high = value + 1;
}

// The edges that cross the centre line of the row being filled. Edge i runs from vertex i to the next.
class CActiveEdges {
public:
    explicit CActiveEdges(std::span<const SPointF> vertices) : m_vertices(vertices) {}

    // For a vertex that the row's centre line has just reached: its two edges begin or end there.
    void passVertex(size_t vertex, int row) {
        const size_t previous = (vertex + m_vertices.size() - 1) % m_vertices.size();
        passEnd(previous, m_vertices[vertex], m_vertices[previous], row);
        passEnd(vertex, m_vertices[vertex], m_vertices[(vertex + 1) % m_vertices.size()], row);
    }

    // Visits the row's spans, and moves the edges on to the next row.
    template <class Visit> void walkRow(int row, const Visit& visit) {
        std::ranges::stable_sort(m_edges, {}, &SEdge::x);
        for (size_t i = 0; i + 1 < m_edges.size(); i += 2) {
            const SEdge& left = m_edges[i];
            const SEdge& right = m_edges[i + 1];
            if (left.x < right.x)
                visit(
                    {.row = row, .left = left.x, .right = right.x, .leftSlope = left.slope, .rightSlope = right.slope});
        }
        for (SEdge& edge : m_edges) edge.x += edge.slope;
    }

private:
    struct SEdge {
        float x;
        float slope;
        size_t index;
    };

    void passEnd(size_t index, SPointF reached, SPointF other, int row) {
        if (other.y <= row - 0.5) {
            std::erase_if(m_edges, [index](const SEdge& edge) { return edge.index == index; });
        } else if (other.y > row + 0.5) {
            const auto slope = static_cast<float>((double{other.x} - reached.x) / (double{other.y} - reached.y));
            m_edges.push_back({static_cast<float>((row + 0.5 - reached.y) * slope + reached.x), slope, index});
        }
    }

    std::span<const SPointF> m_vertices;
    std::vector<SEdge> m_edges;
};

} // namespace

bool CPolygonFiller::setPoints(std::span<const SPointF> points) {
    clearShape();
    m_vertices.clear();
    std::ranges::copy_if(points, std::back_inserter(m_vertices), isDrawable);
    if (m_vertices.size() < 3) return false;

    SEdgesF box = edgesFFromTwoPoints(m_vertices[0], m_vertices[1]);
    for (const SPointF& vertex : std::span(m_vertices).subspan(2)) {
        widen(box.left, box.right, vertex.x);
        widen(box.top, box.bottom, vertex.y);
    }
    return setBox(box);
}

int CPolygonFiller::walkSpans(const SpanVisitor& visit) const {
    const auto yOf = [this](size_t vertex) { return m_vertices[vertex].y; };
    std::vector<size_t> order(m_vertices.size());
    std::iota(order.begin(), order.end(), 0);
    // The order of vertices at one height decides which of two edges that meet on a centre line ends a span.
    quickSort(std::span(order), [&](size_t a, size_t b) { return (yOf(a) > yOf(b)) - (yOf(a) < yOf(b)); });

    const int firstRow = std::max(0, ceilToInt(yOf(order.front()) - 0.5));
    const int lastRow = std::min(layerSize().height, floorToInt(yOf(order.back()) - 0.5));
    CActiveEdges edges(m_vertices);
    auto next = order.begin();
    for (int row = firstRow; row <= lastRow; ++row) {
        for (; next != order.end() && yOf(*next) <= row + 0.5; ++next) edges.passVertex(*next, row);
        edges.walkRow(row, visit);
    }
    return lastRow - firstRow + 1;
}

} // namespace pictarelle
