#pragma once
// Where a strip copy finds the copy of a source element's end: the source's connectors and the points made of
// them, side by side in list order. A strip's elements usually run through its connectors in order, each one
// starting where the one before ended, so the places at and next to the last one found are tried first by
// comparing addresses; only an end found elsewhere is looked up in a map of the connectors, made on the first
// such miss. The answer does not depend on the order the ends are asked in; only the cost does.
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/afx/AddressMap.h"

template <class From, class To>
class ConnectorPlaces {
public:
    explicit ConnectorPlaces(std::size_t nExpected) { m_places.reserve(nExpected); }

    // The next connector of the source and its copy. A strip holds each of its connectors once.
    void Add(const From* pFrom, To* pTo) { m_places.emplace_back(pFrom, pTo); }

    // The copy of the connector that is the end; null when the end is null or none of the connectors.
    To* Find(const From* pEnd)
    {
        const std::size_t nCount = m_places.size();
        if (!pEnd || nCount == 0)
            return nullptr;
        const std::size_t nNext = m_nLast + 1 == nCount ? 0 : m_nLast + 1;
        const std::size_t nPrevious = m_nLast == 0 ? nCount - 1 : m_nLast - 1;
        for (const std::size_t i : {m_nLast, nNext, nPrevious}) {
            if (m_places[i].first == pEnd)
                return m_places[m_nLast = i].second;
        }
        return LookUp(pEnd);
    }

private:
    To* LookUp(const From* pEnd)
    {
        if (!m_bIndexed) {
            m_index.Reserve(m_places.size());
            for (std::size_t i = 0; i < m_places.size(); ++i)
                m_index.Insert(m_places[i].first, i + 1);
            m_bIndexed = true;
        }
        const std::size_t nPlace = m_index.Find(pEnd);
        if (nPlace == 0)
            return nullptr;
        m_nLast = nPlace - 1;
        return m_places[m_nLast].second;
    }

    std::vector<std::pair<const From*, To*>> m_places;
    AddressMap<std::size_t> m_index;  // the place + 1 of each connector; 0 for none
    bool m_bIndexed = false;
    std::size_t m_nLast = 0;  // the place of the end found last
};
