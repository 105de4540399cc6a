// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <archive.h>
#include <archive_entry.h>

// The functions of libarchive the verifier calls.
#define KALVENTO_ARCHIVE_FUNCTIONS(X)                                                              \
    X(archive_entry_filetype)                                                                      \
    X(archive_entry_hardlink)                                                                      \
    X(archive_entry_hardlink_utf8)                                                                 \
    X(archive_entry_hardlink_w)                                                                    \
    X(archive_entry_is_encrypted)                                                                  \
    X(archive_entry_pathname)                                                                      \
    X(archive_entry_pathname_utf8)                                                                 \
    X(archive_entry_pathname_w)                                                                    \
    X(archive_entry_size)                                                                          \
    X(archive_entry_size_is_set)                                                                   \
    X(archive_entry_sparse_count)                                                                  \
    X(archive_entry_symlink)                                                                       \
    X(archive_entry_symlink_utf8)                                                                  \
    X(archive_entry_symlink_w)                                                                     \
    X(archive_errno)                                                                               \
    X(archive_error_string)                                                                        \
    X(archive_filter_count)                                                                        \
    X(archive_format)                                                                              \
    X(archive_read_data_block)                                                                     \
    X(archive_read_free)                                                                           \
    X(archive_read_has_encrypted_entries)                                                          \
    X(archive_read_new)                                                                            \
    X(archive_read_next_header)                                                                    \
    X(archive_read_open)                                                                           \
    X(archive_read_open_filename)                                                                  \
    X(archive_read_support_filter_all)                                                             \
    X(archive_read_support_format_7zip)                                                            \
    X(archive_read_support_format_ar)                                                              \
    X(archive_read_support_format_cab)                                                             \
    X(archive_read_support_format_cpio)                                                            \
    X(archive_read_support_format_empty)                                                           \
    X(archive_read_support_format_iso9660)                                                         \
    X(archive_read_support_format_lha)                                                             \
    X(archive_read_support_format_rar)                                                             \
    X(archive_read_support_format_rar5)                                                            \
    X(archive_read_support_format_raw)                                                             \
    X(archive_read_support_format_tar)                                                             \
    X(archive_read_support_format_warc)                                                            \
    X(archive_read_support_format_xar)                                                             \
    X(archive_read_support_format_zip)                                                             \
    X(archive_set_error)

// libarchive, opened the first time an archive is read back rather than when a program starts
// (the window's first screen does without it and the libraries it brings), by the name the build
// found it under. Its functions are called through this table, of the types its header declares.
struct ArchiveLibrary {
// Turns one listed name into a member of the same name: X(archive_errno) gives a pointer of type
// int (*)(archive*) called archive_errno, so a call reads almost as a direct one,
// lib.archive_errno(a). The operand of decltype is never evaluated, so naming the function there
// takes its type from the header without making the program link against libarchive. The leading
// :: picks the global function rather than the member being declared under the same name. The
// semicolon belongs to the macro, because the list puts nothing between its items.
#define KALVENTO_ARCHIVE_POINTER(name) decltype(&::name) name = nullptr;
    // The same list drives these members and the lookups in OpenOnce, so a function added to it
    // gets both its pointer and its dlsym call, and the two cannot drift apart. Adding one also
    // makes it required: a libarchive without it is refused as a whole, even for archives that
    // would never need that function. The members start null and only OpenOnce fills them, so a
    // table made in any other way must not be called through; take the pointer from Open, which
    // hands out a table only once every member is set, and check it for null first.
    KALVENTO_ARCHIVE_FUNCTIONS(KALVENTO_ARCHIVE_POINTER)
#undef KALVENTO_ARCHIVE_POINTER

    // The table, opened on the first call from any thread and kept; null when libarchive could
    // not be opened or lacks a function, and why is then set.
    static const ArchiveLibrary* Open(QString* why);
};
