// The fuzz targets' entry points driven without libFuzzer: every file of the folders
// (and files) named on the command line is given to the target once, in name order,
// so that the seeds, the grown corpora and every crash once found run in each test.
// A folder that does not exist (no crash found yet) gives nothing.
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList inputs;
    for (const QString &arg : QCoreApplication::arguments().mid(1)) {
        if (!QFileInfo(arg).isDir()) {
            if (QFileInfo::exists(arg))
                inputs << arg;
            continue;
        }
        QDirIterator files(arg, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext())
            inputs << files.next();
    }
    std::sort(inputs.begin(), inputs.end());
    for (const QString &input : inputs) {
        QFile file(input);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(input));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()));
    }
    std::printf("%lld inputs replayed\n", static_cast<long long>(inputs.size()));
    return 0;
}
