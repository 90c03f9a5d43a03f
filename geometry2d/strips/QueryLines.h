#pragma once
// The lines a point strip is given for the length of one query, taken away again when the query ends, by return
// or by exception, so that the strip is left a point strip. A strip that is no point strip is left alone.
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

class QueryLines {
public:
    explicit QueryLines(MLineStrip& strip)
        : m_pStrip(strip.IsPointStrip(false) && strip.CreateLines() ? &strip : nullptr)
    {
    }
    QueryLines(const QueryLines&) = delete;
    QueryLines& operator=(const QueryLines&) = delete;
    ~QueryLines()
    {
        if (m_pStrip)
            m_pStrip->DeleteLines();
    }

    // The lines stay with the strip when the query ends.
    void Keep() { m_pStrip = nullptr; }

private:
    MLineStrip* m_pStrip;
};

}  // namespace ZQ
