/*
 * Fills an HTML template in the style of a server's directory listing: a head with the path and a
 * link to the parent, one line per name in the order given, and a closing part.
 */
#include "directory_page.h"

namespace nimbrel::radar_data {

namespace {

QString ParentOf(const QString& directory)
{
    // Drops the final slash first, or the directory would be its own parent: "/a/b/" and "/a/b"
    // both give "/a/", and "/" gives an empty text.
    const QString trimmed = directory.endsWith(u'/') ? directory.chopped(1) : directory;
    return trimmed.left(trimmed.lastIndexOf(u'/') + 1);
}

}  // namespace

QByteArray DirectoryPage(const QString& directory, const QStringList& names)
{
    // Both values go into one arg() call, so a "%2" inside the path is not replaced.
    QString page = QStringLiteral(
                       "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\n<html>\n"
                       " <head>\n  <title>Index of %1</title>\n </head>\n <body>\n"
                       "<h1>Index of %1</h1>\n"
                       "<pre><img src=\"/icons/blank.gif\" alt=\"Icon \"> "
                       "<a href=\"?C=N;O=D\">Name</a>                    "
                       "<a href=\"?C=M;O=A\">Last modified</a>      "
                       "<a href=\"?C=S;O=A\">Size</a>  <a href=\"?C=D;O=A\">Description</a>"
                       "<hr><img src=\"/icons/back.gif\" alt=\"[PARENTDIR]\"> "
                       "<a href=\"%2\">Parent Directory</a>                             -   \n")
                       .arg(directory, ParentOf(directory));
    for (const QString& name : names) {
        // Date and size are fixed; only the name varies.
        page += QStringLiteral(
                    "<img src=\"/icons/image2.gif\" alt=\"[IMG]\"> <a href=\"%1\">%1</a> "
                    "    12-Oct-2008 22:25   12K  \n")
                    .arg(name);
    }
    page += QStringLiteral("<hr></pre>\n</body></html>\n");
    return page.toLatin1();
}

}  // namespace nimbrel::radar_data
