/*
 * Checks that LineFramer cuts a byte stream into the same CR-ended lines however the bytes arrive,
 * and that it drops a line longer than its limit without losing the next one. A table of streams
 * is replayed through several chunkings, each on a fresh framer, and a short stream is also cut at
 * each pair of positions. The last two cases drive one framer into its discarding state and leave
 * it, by a CR in one and by clear() in the other.
 */
#include "device/LineFramer.h"
#include "support/FakeMixer.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
const int Max = LineFramer::MaxLineLength;

// The ways one byte stream is handed to the framer: whole, byte by byte,
// and in random chunks.
QList<QList<QByteArray>> chunkings(const QByteArray &stream)
{
    QList<QList<QByteArray>> result;
    result.append({stream});
    // Longer streams skip the byte-by-byte way, which costs one append per byte.
    if (stream.size() <= 20000) {
        QList<QByteArray> bytes;
        for (char c : stream)
            bytes.append(QByteArray(1, c));
        result.append(bytes);
    }
    for (quint32 seed = 1; seed <= 4; ++seed) {
        QRandomGenerator generator(seed);
        QList<QByteArray> chunks;
        for (int pos = 0; pos < stream.size();) {
            // The upper bound is exclusive: seeds 1 and 2 give chunks of 1 to 6 bytes, seeds 3 and
            // 4 of 1 to 8999. Fixed seeds make a failing way repeatable, and mid() shortens the
            // last chunk to what is left.
            const int n = int(generator.bounded(1, seed < 3 ? 7 : 9000));
            chunks.append(stream.mid(pos, n));
            pos += n;
        }
        result.append(chunks);
    }
    return result;
}

QByteArray filler(int size, char c = 'a')
{
    return QByteArray(size, c);
}
} // namespace

class TestLineFramer : public QObject
{
    Q_OBJECT
private slots:
    void framing_data();
    void framing();
    void everySplitPoint();
    void noiseStaysBounded();
    void clearDropsPartialLine();
};

void TestLineFramer::framing_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("leftOver");

    QTest::newRow("one line") << QByteArray("KV3T7DRI=1\r") << QStringList{"KV3T7DRI=1"} << 0;
    QTest::newRow("several glued") << QByteArray("A\rBB\rCCC\r") << QStringList{"A", "BB", "CCC"} << 0;
    QTest::newRow("unfinished tail kept") << QByteArray("A\rBC") << QStringList{"A"} << 2;
    QTest::newRow("empty lines") << QByteArray("\r\rX\r") << QStringList{"", "", "X"} << 0;
    QTest::newRow("line feed starts next line") << QByteArray("A\r\nB\r\n") << QStringList{"A", "\nB"} << 1;
    // The explicit size is needed because the literal would otherwise end at its first NUL.
    QTest::newRow("NUL cuts the text, not the line")
        << QByteArray("AB\0CD\rE\r", 8) << QStringList{"AB", "E"} << 0;
    QTest::newRow("NUL first") << QByteArray("\0KV3T7DRI=1\rF\r", 14) << QStringList{"", "F"} << 0;
    // The limit excludes the CR: Max bytes are still a line, Max + 1 are not.
    QTest::newRow("longest line kept")
        << filler(Max) + "\rnext\r" << QStringList{QString(filler(Max)), "next"} << 0;
    QTest::newRow("over-long line dropped, framing goes on")
        << filler(Max + 1) + "\rnext\r" << QStringList{"next"} << 0;
    QTest::newRow("over-long line with NUL and LF dropped")
        << "\n" + filler(Max, '\0') + "\rnext\r" << QStringList{"next"} << 0;
    // Nothing is left over, as bytes of a line being discarded are not buffered.
    QTest::newRow("over-long tail discarded")
        << "ok\r" + filler(3 * Max) << QStringList{"ok"} << 0;
    QTest::newRow("over-long lines in a row")
        << filler(Max + 7) + "\r" + filler(5 * Max) + "\rA\r" << QStringList{"A"} << 0;
}

// Whatever the chunking, the same lines come out and no more than one
// line's worth of bytes is held back.
void TestLineFramer::framing()
{
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, lines);
    QFETCH(int, leftOver);

    const auto ways = chunkings(stream);
    for (int way = 0; way < ways.size(); ++way) {
        LineFramer framer;
        QStringList got;
        for (const QByteArray &chunk : ways[way]) {
            got += framer.append(chunk);
            // Checked after each chunk, since a buffer that outgrew the limit midway could be
            // empty again by the end.
            QVERIFY2(framer.bufferedBytes() <= Max, qPrintable(QString::number(way)));
        }
        QCOMPARE(got, lines);
        QCOMPARE(framer.bufferedBytes(), leftOver);
    }
}

void TestLineFramer::everySplitPoint()
{
    const QByteArray stream("KV3T7DRI=1\rKV3T7RTO3=1,0\r\rKV3T7EN5=1,20,0,1,0\r");
    const QStringList lines{"KV3T7DRI=1", "KV3T7RTO3=1,0", "", "KV3T7EN5=1,20,0,1,0"};
    // Equal or outermost positions also feed empty chunks; first = second = 10 leaves the first CR
    // to open the third chunk.
    for (int first = 0; first <= stream.size(); ++first) {
        for (int second = first; second <= stream.size(); ++second) {
            LineFramer framer;
            QStringList got = framer.append(stream.left(first));
            got += framer.append(stream.mid(first, second - first));
            got += framer.append(stream.mid(second));
            QVERIFY2(got == lines, qPrintable(QStringLiteral("split at %1, %2").arg(first).arg(second)));
            QCOMPARE(framer.bufferedBytes(), 0);
        }
    }
}

void TestLineFramer::noiseStaysBounded()
{
    LineFramer framer;
    for (quint32 round = 1; round <= 64; ++round) { // 4 MB without a CR
        QVERIFY(framer.append(FakeMixer::noise(64 * 1024, round)).isEmpty());
        QVERIFY(framer.bufferedBytes() <= Max);
    }
    // "tail" still belongs to the over-long line, so its CR only ends the discarding.
    QCOMPARE(framer.append("tail\rKV3T7DRI=1\r"), QStringList{"KV3T7DRI=1"});
    QCOMPARE(framer.bufferedBytes(), 0);
    QVERIFY(!framer.discarding());
}

void TestLineFramer::clearDropsPartialLine()
{
    LineFramer framer;
    framer.append("stale");
    // Without a CR the framer stays discarding; if clear() kept that state, "fresh" would be
    // swallowed as the rest of this line.
    framer.append(filler(Max + 1));
    QVERIFY(framer.discarding());
    framer.clear();
    QCOMPARE(framer.bufferedBytes(), 0);
    QCOMPARE(framer.append("fresh\r"), QStringList{"fresh"});
}

QTEST_GUILESS_MAIN(TestLineFramer)
#include "tst_lineframer.moc"
