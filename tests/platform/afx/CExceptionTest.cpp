/*
 * Checks the exception classes that are thrown by pointer: their type, cause and message text, and
 * who frees them. A catcher calls Delete when it is done, which frees a heap exception and leaves
 * one on the stack usable. The file and archive exceptions add a cause and a file name, and both
 * appear in the message.
 */
#include <gtest/gtest.h>

#include "platform/afx/CException.h"

TEST(CException, ThrownByPointerCarriesMessageAndDeletes)
{
    try {
        AfxThrowInvalidArgException();
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
        char buf[64];
        EXPECT_TRUE(e->GetErrorMessage(buf, sizeof buf));
        EXPECT_STREQ(buf, "Encountered an improper argument.");
        // Room for four characters and the terminator: the message is cut to "Enco", and the call
        // still reports success.
        char tiny[5];
        EXPECT_TRUE(e->GetErrorMessage(tiny, sizeof tiny));
        EXPECT_STREQ(tiny, "Enco");
        e->Delete();  // the sanitizers see a leak if this does not free it
    }
}

TEST(CException, StackExceptionSurvivesDelete)
{
    // FALSE marks the object as not allocated on the heap, so Delete must leave it alone and the
    // calls after it are still valid.
    CException onStack(FALSE);
    onStack.Delete();
    // Filled beforehand to show that the buffer is emptied even when there is no message and the
    // call returns FALSE.
    char buf[8] = "x";
    EXPECT_FALSE(onStack.GetErrorMessage(buf, sizeof buf));
    EXPECT_STREQ(buf, "");
}

#include <cerrno>

#include "platform/afx/CArchiveException.h"
#include "platform/afx/CFileException.h"

TEST(CFileException, OsErrorsMapToCauses)
{
    // Several errors may share a cause, as EACCES and EISDIR do. EPROTO stands for errors without
    // a cause of their own, which become genericException.
    const struct {
        LONG error;
        int cause;
    } cases[] = {
        {0, CFileException::none},
        {ENOENT, CFileException::fileNotFound},
        {ENOTDIR, CFileException::badPath},
        {EMFILE, CFileException::tooManyOpenFiles},
        {EACCES, CFileException::accessDenied},
        {EISDIR, CFileException::accessDenied},
        {EBADF, CFileException::invalidFile},
        {ESPIPE, CFileException::badSeek},
        {EIO, CFileException::hardIO},
        {EWOULDBLOCK, CFileException::sharingViolation},
        {ENOSPC, CFileException::diskFull},
        {EPROTO, CFileException::genericException},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(c.error), c.cause) << "errno " << c.error;
}

TEST(CFileException, ThrowOsErrorCarriesErrorAndNamesTheFile)
{
    try {
        CFileException::ThrowOsError(ENOENT, "C:\\data\\missing.txt");
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e->m_lOsError, ENOENT);
        char buf[128];
        EXPECT_TRUE(e->GetErrorMessage(buf, sizeof buf));
        EXPECT_STREQ(buf, "C:\\data\\missing.txt was not found.");
        e->Delete();
    }
    // Built without a file name, so the message falls back to "an unnamed file".
    CFileException unnamed(CFileException::sharingViolation);
    char buf[128];
    unnamed.GetErrorMessage(buf, sizeof buf);
    EXPECT_STREQ(buf, "A sharing violation occurred while accessing an unnamed file.");
}

TEST(CArchiveException, ThrownWithCauseAndArchiveName)
{
    try {
        AfxThrowArchiveException(CArchiveException::badSchema, "model.vkm");
    } catch (CException* e) {
        // Caught through the base class, so the cast is needed to reach m_cause; Delete works
        // through the base pointer.
        auto* ae = dynamic_cast<CArchiveException*>(e);
        ASSERT_NE(ae, nullptr);
        EXPECT_EQ(ae->m_cause, CArchiveException::badSchema);
        char buf[128];
        EXPECT_TRUE(ae->GetErrorMessage(buf, sizeof buf));
        EXPECT_STREQ(buf, "The archive model.vkm holds an object of an incompatible version.");
        e->Delete();
    }
}
