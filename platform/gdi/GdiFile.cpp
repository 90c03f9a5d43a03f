/*
 * Encodes drawings as PNG, SVG or PDF wholly in memory and turns to the disk only once Cairo has
 * reported success. A recording is replayed onto a fresh surface, the encoded bytes collect in a
 * std::string, and WriteFile then puts them in place. The first bad status along the way becomes
 * the thread's last error.
 */
#include "platform/gdi/GdiFile.h"

#include <cairo.h>
#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <string>

#include "platform/win/AtomicFile.h"
#include "platform/win/HostPath.h"
#include "platform/win/WinError.h"

namespace platform {
namespace {

// A Cairo write function that appends to the std::string given as closure.
cairo_status_t AppendToString(void* pClosure, const unsigned char* pData, unsigned int nLength)
{
    static_cast<std::string*>(pClosure)->append(reinterpret_cast<const char*>(pData), nLength);
    return CAIRO_STATUS_SUCCESS;
}

BOOL WriteFile(LPCTSTR lpszPath, const std::string& data)
{
    // A null or empty path is caught here, after the drawing has already been encoded.
    if (!lpszPath || !*lpszPath) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (const int nError = ReplaceFileAtomically(ToHostPath(lpszPath), data)) {
        SetLastError(ErrorFromErrno(nError));
        return FALSE;
    }
    return TRUE;
}

BOOL Failed(cairo_status_t status)
{
    // Only lack of memory keeps a code of its own. The fixed FALSE lets callers return
    // Failed(status) directly.
    SetLastError(status == CAIRO_STATUS_NO_MEMORY ? ERROR_NOT_ENOUGH_MEMORY : ERROR_GEN_FAILURE);
    return FALSE;
}

// Replays the recording onto the target surface, scaled: an image (on white, by the pixel rules) or a vector
// surface; the status of the drawing and of the target.
cairo_status_t Replay(const GdiCanvas& recording, cairo_surface_t* pTarget, double dScale, bool bImage)
{
    // On a surface in error this gives a context in error, on which drawing does nothing, so
    // callers need no check before replaying; the status below tells.
    cairo_t* pCairo = cairo_create(pTarget);
    // A new RGB24 image starts out black.
    if (bImage) {
        cairo_set_source_rgb(pCairo, 1, 1, 1);
        cairo_paint(pCairo);
    }
    cairo_scale(pCairo, dScale, dScale);
    recording.Replay(pCairo, !bImage);
    cairo_status_t status = cairo_status(pCairo);
    cairo_destroy(pCairo);
    cairo_surface_flush(pTarget);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(pTarget);
    return status;
}

// Finishes a stream surface (which writes its last bytes) and answers its status.
cairo_status_t Finish(cairo_surface_t* pSurface)
{
    // Errors in writing the last bytes show only after this call, so the status is read between
    // finishing and destroying. The string given as closure must still be alive.
    cairo_surface_finish(pSurface);
    const cairo_status_t status = cairo_surface_status(pSurface);
    cairo_surface_destroy(pSurface);
    return status;
}

}  // namespace

BOOL SaveSurfaceAsPng(cairo_surface_t* pImage, LPCTSTR lpszPath)
{
    std::string data;
    if (const cairo_status_t status = cairo_surface_write_to_png_stream(pImage, AppendToString, &data))
        return Failed(status);
    return WriteFile(lpszPath, data);
}

BOOL SaveRecordingAsPng(const GdiCanvas& recording, int cx, int cy, LPCTSTR lpszPath)
{
    cairo_surface_t* pImage = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
    cairo_status_t status = Replay(recording, pImage, 1.0, true);
    BOOL bDone = status == CAIRO_STATUS_SUCCESS ? SaveSurfaceAsPng(pImage, lpszPath) : Failed(status);
    cairo_surface_destroy(pImage);
    return bDone;
}

BOOL SaveRecordingAsSvg(const GdiCanvas& recording, int cx, int cy, LPCTSTR lpszPath)
{
    std::string data;
    cairo_surface_t* pSvg = cairo_svg_surface_create_for_stream(AppendToString, &data, cx, cy);
    cairo_svg_surface_set_document_unit(pSvg, CAIRO_SVG_UNIT_PX);
    cairo_status_t status = Replay(recording, pSvg, 1.0, false);
    // Runs even after a failed replay, because it also releases the surface; the earlier error is
    // the one reported.
    const cairo_status_t finished = Finish(pSvg);
    if (status == CAIRO_STATUS_SUCCESS)
        status = finished;
    return status == CAIRO_STATUS_SUCCESS ? WriteFile(lpszPath, data) : Failed(status);
}

BOOL SaveRecordingAsPdf(const GdiCanvas& recording, int cx, int cy, int nLogPixels, LPCTSTR lpszPath)
{
    // PDF measures in points, 72 to the inch.
    const double dScale = 72.0 / nLogPixels;
    std::string data;
    // At 96 pixels per inch the scale is 0.75, so 960 pixels make a page 720 points (10 inches)
    // wide. nLogPixels must not be zero.
    cairo_surface_t* pPdf = cairo_pdf_surface_create_for_stream(AppendToString, &data, cx * dScale, cy * dScale);
    cairo_status_t status = Replay(recording, pPdf, dScale, false);
    const cairo_status_t finished = Finish(pPdf);
    if (status == CAIRO_STATUS_SUCCESS)
        status = finished;
    return status == CAIRO_STATUS_SUCCESS ? WriteFile(lpszPath, data) : Failed(status);
}

}  // namespace platform
