#pragma once
// The controls' state (internal to the dialog layer): each control kind keeps its model in a table of its own,
// one model per window, made on the window's first change and dropped with the window. A table is guarded by a
// lock, so that any thread may read a control's state.
#include <map>
#include <mutex>

#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/wnd/WndApi.h"

class CFont;

namespace platform::controls {

// What every control kind holds beyond what every window holds (text, styles, rectangle); a kind's model
// derives from it.
struct ControlModel {
    CFont* pFont = nullptr;  // the dialog's, which outlives its controls
};

template <typename Model>
class ModelTable {
public:
    // A window without a model yet (or gone) reads as a new control; reading enters nothing.
    static Model Get(HWND hWnd)
    {
        Table& table = Models();
        std::lock_guard<std::mutex> lock(table.mutex);
        const auto found = table.models.find(hWnd);
        return found == table.models.end() ? Model{} : found->second;
    }

    // Answers what the reader finds in the model, read in place (a tree's model is large: reading a copy of it
    // for every item would make walking a tree quadratic).
    template <typename F>
    static auto Read(HWND hWnd, F read)
    {
        static const Model kNone;
        Table& table = Models();
        std::lock_guard<std::mutex> lock(table.mutex);
        const auto found = table.models.find(hWnd);
        return read(found == table.models.end() ? kNone : found->second);
    }

    static CFont* FontOf(HWND hWnd)
    {
        return Read(hWnd, [](const Model& model) { return model.pFont; });
    }

    template <typename F>
    static void Change(HWND hWnd, F change)
    {
        if (!::IsWindow(hWnd))
            return;  // a window that is gone gets no model again
        Table& table = Models();
        std::lock_guard<std::mutex> lock(table.mutex);
        change(table.models[hWnd]);
    }

    static void Drop(HWND hWnd)
    {
        Table& table = Models();
        std::lock_guard<std::mutex> lock(table.mutex);
        table.models.erase(hWnd);
    }

private:
    struct Table {
        std::mutex mutex;
        std::map<HWND, Model> models;
    };

    // Reached by controls destroyed while statics are torn down, so never destroyed itself.
    static Table& Models()
    {
        static Table* pTable = new Table;
        return *pTable;
    }
};

// What every control answers alike; the rest goes to the default processing.
template <typename Model>
LRESULT CommonControlProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_SETFONT:
        ModelTable<Model>::Change(hWnd, [&](Model& model) { model.pFont = reinterpret_cast<CFont*>(wParam); });
        if (lParam)
            ::InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(ModelTable<Model>::FontOf(hWnd));
    case WM_NCDESTROY:
        ModelTable<Model>::Drop(hWnd);
        break;
    default: break;
    }
    return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
}

}  // namespace platform::controls
