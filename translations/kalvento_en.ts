<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>CSVDBS</name>
    <message>
        <source>CSV Files|*.CSV|All Files|*.*</source>
        <translation>CSV Files|*.CSV|All Files|*.*</translation>
    </message>
    <message>
        <source>Select the source file</source>
        <translation>Select the source file</translation>
    </message>
    <message>
        <source>What is used to seperate the values?</source>
        <translation>What is used to separate the values?</translation>
    </message>
    <message>
        <source>Field seperator</source>
        <translation>Field separator</translation>
    </message>
    <message>
        <source>Do you want to cancel?</source>
        <translation>Do you want to cancel?</translation>
    </message>
    <message>
        <source>No seperator value given</source>
        <translation>No separator given</translation>
    </message>
    <message>
        <source>Does the first line of the file contain header information/field names?</source>
        <translation>Does the first line of the file contain header information/field names?</translation>
    </message>
    <message>
        <source>Header line?</source>
        <translation>Header line?</translation>
    </message>
    <message>
        <source>ファイル名が指定されていません。</source>
        <translation>No file name is given.</translation>
    </message>
    <message>
        <source>ファイルではなくフォルダーです。</source>
        <translation>This is a folder, not a file.</translation>
    </message>
    <message>
        <source>ファイルを開けませんでした。</source>
        <translation>The file could not be opened.</translation>
    </message>
    <message>
        <source>ファイルを最後まで読めませんでした。</source>
        <translation>The file could not be read to the end.</translation>
    </message>
    <message>
        <source>CP932の文字コード表が使えないため、ファイルを読めません。</source>
        <translation>The file cannot be read: the CP932 code page is not available.</translation>
    </message>
    <message>
        <source>%1行目が空行です。</source>
        <translation>Line %1 is empty.</translation>
    </message>
    <message>
        <source>%1行目の値が見出しより少なくなっています。</source>
        <translation>Line %1 has fewer values than the header.</translation>
    </message>
    <message>
        <source>%1行目の値が1行目より少なくなっています。</source>
        <translation>Line %1 has fewer values than line 1.</translation>
    </message>
    <message>
        <source>1行目の項目が多すぎます（32767個まで）。</source>
        <translation>Line 1 has too many fields (32767 at most).</translation>
    </message>
    <message>
        <source>データの行がありません。</source>
        <translation>There are no data rows.</translation>
    </message>
    <message>
        <source>CP932で同じバイト列に書き戻せない文字があるため、保存しません。</source>
        <translation>Not saved: some characters cannot be written back to the same bytes in CP932.</translation>
    </message>
    <message>
        <source>ファイルがUTF-8としてもCP932としても正しくないため、保存しません。</source>
        <translation>Not saved: the file is valid neither as UTF-8 nor as CP932.</translation>
    </message>
    <message>
        <source>保存すると読み込めないファイルになるため、保存しません（%1）</source>
        <translation>Not saved: the saved file could not be read back (%1)</translation>
    </message>
    <message>
        <source>保存すると今の内容と違って読まれるため、保存しません。</source>
        <translation>Not saved: the saved file would read differently from what it holds now.</translation>
    </message>
    <message>
        <source>保存すると%1行目が今の内容と違って読まれるため、保存しません（値に区切り文字や改行が含まれていませんか）。</source>
        <translation>Not saved: line %1 would read differently once saved (does a value contain the separator or a line break?).</translation>
    </message>
    <message>
        <source>リンク先のファイルがないため、保存しません。</source>
        <translation>Not saved: the file the link points to does not exist.</translation>
    </message>
    <message>
        <source>一時ファイルを作ってファイルを置き換えることができないため、保存できませんでした。</source>
        <translation>Could not save: no temporary file could be made to replace the file with.</translation>
    </message>
    <message>
        <source>ファイルを最後まで書き込めなかったため、保存できませんでした。元のファイルはそのままです。</source>
        <translation>Could not save: the file could not be written to the end. The original file is unchanged.</translation>
    </message>
    <message>
        <source>通常のファイルではないため読みません（デバイス、FIFO など）。</source>
        <translation>Not read: it is not a regular file (a device, a FIFO or the like).</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（%1 MiB まで読みます）。</source>
        <translation>The file is too large (at most %1 MiB is read).</translation>
    </message>
</context>
<context>
    <name>ChartModule</name>
    <message>
        <source>%1 がありません。</source>
        <translation>%1 is not there.</translation>
    </message>
    <message>
        <source>%1 に %2 がありません。</source>
        <translation>%1 has no %2.</translation>
    </message>
    <message>
        <source>%1 は Kalvento %2 のもので、このプログラムは %3 です。</source>
        <translation>%1 belongs to Kalvento %2; this program is %3.</translation>
    </message>
    <message>
        <source>グラフの部品を読み込めないため、グラフを開けません。</source>
        <translation>The chart cannot be opened: its module cannot be loaded.</translation>
    </message>
    <message>
        <source>グラフの部品を読み込めないため、比較はグラフなしで開きます。</source>
        <translation>The chart&apos;s module cannot be loaded: the comparison opens without its chart.</translation>
    </message>
</context>
<context>
    <name>CommandRows</name>
    <message>
        <source>この行には値が %1 個あり、見出しの %2 列と合いません（値にカンマが含まれていませんか）。実行しません。</source>
        <translation>This row has %1 values, which does not match the %2 columns of the header (does a value contain a comma?). It is not run.</translation>
    </message>
    <message>
        <source>この行には値が %1 個あり、見出しの %2 列と合いません（行末が CR LF のファイルに、LF だけで終わる行が足されていませんか。その行は前の行に続けて読まれます）。実行しません。</source>
        <translation>This row has %1 values, which does not match the %2 columns of the header (was a line ending in LF alone added to a file whose lines end in CR LF? Such a line is read as part of the line before it). It is not run.</translation>
    </message>
</context>
<context>
    <name>Comparison</name>
    <message>
        <source>書庫なし</source>
        <translation>no archive</translation>
    </message>
    <message>
        <source>%1 バイト</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>区間なし: 片方の測定が 1 回だけです</source>
        <translation>No interval: one side ran once only</translation>
    </message>
    <message>
        <source>区間なし: 回数が足りません（95% の区間には 4 回と 4 回、3 回と 5 回、2 回と 8 回ほどが要ります）</source>
        <translation>No interval: too few runs (a 95% interval needs some 4 and 4, 3 and 5, or 2 and 8)</translation>
    </message>
    <message>
        <source>区間なし: 0 秒と測られた回があります</source>
        <translation>No interval: a run measured 0 seconds</translation>
    </message>
    <message>
        <source>判定: %1（比をしきい値 %2 と比べただけで、ばらつきは分かりません）</source>
        <translation>Verdict: %1 (the ratio against the threshold of %2 alone; the noise is not known)</translation>
    </message>
    <message>
        <source>判定: %1（区間がすべて %2 より上です）</source>
        <translation>Verdict: %1 (the whole interval is above %2)</translation>
    </message>
    <message>
        <source>判定: %1（区間がすべて %2 より下です）</source>
        <translation>Verdict: %1 (the whole interval is below %2)</translation>
    </message>
    <message>
        <source>判定: %1（区間が %2〜%3 にかかっています。ばらつきの範囲です）</source>
        <translation>Verdict: %1 (the interval reaches into %2 to %3: within the noise)</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>変化なし</source>
        <translation>No change</translation>
    </message>
    <message>
        <source>速くなった</source>
        <translation>Faster</translation>
    </message>
    <message>
        <source>遅くなった</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>（しきい値のみ）</source>
        <translation> (threshold only)</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>中央値: %1 → %2（%3 回 / %4 回）</source>
        <translation>Medians: %1 → %2 (%3 runs / %4 runs)</translation>
    </message>
    <message>
        <source>比べられません（片方の測定がないか、0 秒です）</source>
        <translation>Cannot be compared (a side was not measured, or measured 0 seconds)</translation>
    </message>
    <message>
        <source>後 / 前: %1 倍</source>
        <translation>After / before: %1×</translation>
    </message>
    <message>
        <source>95% 信頼区間: %1〜%2 倍（この回数での信頼度 %3）</source>
        <translation>95% confidence interval: %1× to %2× (%3 confidence at these counts)</translation>
    </message>
    <message>
        <source>推定値（Hodges–Lehmann）: %1 倍</source>
        <translation>Estimate (Hodges–Lehmann): %1×</translation>
    </message>
    <message>
        <source>アーカイバー自身の解凍（unpack 列）の時間です</source>
        <translation>The archiver&apos;s own extraction (the unpack column)</translation>
    </message>
    <message>
        <source>libarchive で読み戻した時間です（片方に解凍がないため。各 1 回）</source>
        <translation>libarchive&apos;s reading back (a side has no own extraction; one run each)</translation>
    </message>
    <message>
        <source>両方で測った解凍時間がありません</source>
        <translation>No extraction time measured on both sides</translation>
    </message>
    <message>
        <source>サイズは変わりません（%1）</source>
        <translation>The size is the same (%1)</translation>
    </message>
    <message>
        <source>サイズが変わりました: %1 → %2</source>
        <translation>The size changed: %1 → %2</translation>
    </message>
    <message>
        <source>（%1%2 バイト）</source>
        <translation> (%1%2 bytes)</translation>
    </message>
</context>
<context>
    <name>ComparisonChart</name>
    <message>
        <source>後の実行（遅くなった）</source>
        <translation>After (slower)</translation>
    </message>
    <message>
        <source>後の実行（速くなった）</source>
        <translation>After (faster)</translation>
    </message>
    <message>
        <source>後の実行（ばらつきの範囲）</source>
        <translation>After (within the noise)</translation>
    </message>
    <message>
        <source>前から後へ: 書庫のサイズと実時間</source>
        <translation>Before to after: archive size and wall time</translation>
    </message>
    <message>
        <source>実時間（秒）・対数目盛</source>
        <translation>Wall time (s), logarithmic</translation>
    </message>
    <message>
        <source>書庫のサイズ（%1）</source>
        <translation>Archive size (%1)</translation>
    </message>
    <message>
        <source>バイト</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>前の実行</source>
        <translation>Before</translation>
    </message>
</context>
<context>
    <name>ComparisonExport</name>
    <message>
        <source>変化なし</source>
        <translation>no change</translation>
    </message>
    <message>
        <source>速くなった</source>
        <translation>faster</translation>
    </message>
    <message>
        <source>遅くなった</source>
        <translation>slower</translation>
    </message>
    <message>
        <source>（読み戻し）</source>
        <translation> (read)</translation>
    </message>
    <message>
        <source>形式</source>
        <translation>format</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>settings</translation>
    </message>
    <message>
        <source>サイズ(B)</source>
        <translation>size (B)</translation>
    </message>
    <message>
        <source>実時間 後/前</source>
        <translation>wall after/before</translation>
    </message>
    <message>
        <source>CPU 後/前</source>
        <translation>CPU after/before</translation>
    </message>
    <message>
        <source>解凍 後/前</source>
        <translation>unpack after/before</translation>
    </message>
    <message>
        <source>判定</source>
        <translation>verdict</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>status</translation>
    </message>
    <message>
        <source>日時不明</source>
        <translation>date unknown</translation>
    </message>
    <message>
        <source>しきい値 %1; %2 区間: 実行のすべての組についての 後/前 の Hodges-Lehmann 推定と Mann-Whitney 区間</source>
        <translation>threshold %1; %2 intervals: Hodges-Lehmann estimate and Mann-Whitney interval of after/before over every pair of runs</translation>
    </message>
    <message>
        <source>前にだけある行: </source>
        <translation>only in before: </translation>
    </message>
    <message>
        <source>後にだけある行: </source>
        <translation>only in after: </translation>
    </message>
    <message>
        <source>*: 区間なし（片方が 1 回だけか、回数が足りません。95% にはおよそ 4 回と 4 回、3 回と 5 回、2 回と 8 回が要ります）: 中央値の比をしきい値だけと比べたもので、ばらつきを超えて遅くなったとは数えません</source>
        <translation>*: no interval (a side ran once, or too few runs: 95% needs some 4 and 4, 3 and 5, or 2 and 8): the ratio of the medians against the threshold alone, which does not count as slower beyond the noise</translation>
    </message>
    <message>
        <source>（読み戻し）: アーカイバ自身の展開がない行では、libarchive による読み戻し（片方に 1 値）</source>
        <translation>(read): libarchive&apos;s reading back, one value a side, where a row lacks the archiver&apos;s own extraction</translation>
    </message>
    <message>
        <source>対応した行 %1: 遅くなった %2、速くなった %3、変化なし %4、不明 %5</source>
        <translation>%1 matched rows: %2 slower, %3 faster, %4 no change, %5 unknown</translation>
    </message>
    <message>
        <source>マシンが違います: 前 %1; 後 %2</source>
        <translation>machines differ: before %1; after %2</translation>
    </message>
    <message>
        <source>Kalvento の比較</source>
        <translation>Kalvento comparison</translation>
    </message>
    <message>
        <source>- 前: %1</source>
        <translation>- Before: %1</translation>
    </message>
    <message>
        <source>- 後: %1</source>
        <translation>- After: %1</translation>
    </message>
    <message>
        <source>- 注意: %1</source>
        <translation>- Note: %1</translation>
    </message>
    <message>
        <source>- 方法: %1</source>
        <translation>- Method: %1</translation>
    </message>
    <message>
        <source>前: %1</source>
        <translation>before: %1</translation>
    </message>
    <message>
        <source>後: %1</source>
        <translation>after:  %1</translation>
    </message>
    <message>
        <source>Kalvento の比較: %1</source>
        <translation>Kalvento comparison: %1</translation>
    </message>
    <message>
        <source>前</source>
        <translation>before</translation>
    </message>
    <message>
        <source>後</source>
        <translation>after</translation>
    </message>
    <message>
        <source>書庫と時間のある行がないため、描くものがありません。</source>
        <translation>Nothing to draw: no row has an archive and a time.</translation>
    </message>
    <message>
        <source>輪は前の実行、点は後の実行で、矢印が対応した行を前から後へ結びます。赤: 実時間がばらつきを越えて遅くなった、緑: 速くなった、灰: それ以外（しきい値だけの判定を含む）と片方にだけある行。</source>
        <translation>Rings are the run before, dots the run after; an arrow joins each matched row from before to after. Red: the wall time got slower beyond the noise, green: faster, grey: neither (a verdict by the threshold alone included) and the rows only in one run.</translation>
    </message>
    <message>
        <source>サイズ 前(B)</source>
        <translation>size before (B)</translation>
    </message>
    <message>
        <source>サイズ 後(B)</source>
        <translation>size after (B)</translation>
    </message>
    <message>
        <source>サイズの差(B)</source>
        <translation>size change (B)</translation>
    </message>
    <message>
        <source>実行</source>
        <translation>run</translation>
    </message>
    <message>
        <source>前にだけ</source>
        <translation>only before</translation>
    </message>
    <message>
        <source>後にだけ</source>
        <translation>only after</translation>
    </message>
    <message>
        <source>大きさと時間</source>
        <translation>Size against time</translation>
    </message>
    <message>
        <source>対応した行</source>
        <translation>Matched rows</translation>
    </message>
    <message>
        <source>列の見出しをクリックするとその列で並べ替え、もう一度で逆順になります。比は 後/前 で、[ ] は 95% 区間です。ばらつきを越えて遅くなった行は赤、速くなった行は緑です（しきい値だけの判定 * には色を付けません）。</source>
        <translation>Click a column&apos;s header to sort by it, again for the other way. Ratios are after / before, [ ] the 95% interval. Rows slower beyond the noise are red, faster ones green (a verdict by the threshold alone, *, is not coloured).</translation>
    </message>
    <message>
        <source>片方にだけある行</source>
        <translation>Rows only in one run</translation>
    </message>
    <message>
        <source>注記</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>%1（%2）: %3 バイト, %4 秒</source>
        <translation>%1 (%2): %3 bytes, %4 s</translation>
    </message>
    <message>
        <source>; 実時間 後/前 %1</source>
        <translation>; wall after/before %1</translation>
    </message>
    <message>
        <source>前にだけある行</source>
        <translation>only in before</translation>
    </message>
    <message>
        <source>後にだけある行</source>
        <translation>only in after</translation>
    </message>
    <message>
        <source>実時間（秒）</source>
        <translation>Wall time (s)</translation>
    </message>
    <message>
        <source>・対数目盛</source>
        <translation>, logarithmic</translation>
    </message>
    <message>
        <source>書庫の大きさ（%1）</source>
        <translation>Archive size (%1)</translation>
    </message>
    <message>
        <source>前と後の実行の、実時間に対する書庫の大きさ</source>
        <translation>Archive size against wall time, before and after</translation>
    </message>
</context>
<context>
    <name>ComparisonModel</name>
    <message>
        <source>前の実行だけ</source>
        <translation>Only before</translation>
    </message>
    <message>
        <source>後の実行だけ</source>
        <translation>Only after</translation>
    </message>
    <message>
        <source>後の実行にこの行（同じセルと設定）はありません</source>
        <translation>The later run has no such row (the same cells and settings)</translation>
    </message>
    <message>
        <source>前の実行にこの行（同じセルと設定）はありません</source>
        <translation>The earlier run has no such row (the same cells and settings)</translation>
    </message>
    <message>
        <source>形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>前のサイズ</source>
        <translation>Size before</translation>
    </message>
    <message>
        <source>後のサイズ</source>
        <translation>Size after</translation>
    </message>
    <message>
        <source>実時間 後/前</source>
        <translation>Wall after/before</translation>
    </message>
    <message>
        <source>CPU 後/前</source>
        <translation>CPU after/before</translation>
    </message>
    <message>
        <source>解凍 後/前</source>
        <translation>Unpack after/before</translation>
    </message>
    <message>
        <source>判定</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>中央値の比（後 / 前）。赤: ばらつきを越えて遅くなった、緑: 速くなった。* は区間がなく、しきい値だけで判定した比です</source>
        <translation>The medians&apos; ratio (after / before). Red: slower beyond the noise, green: faster. * marks a ratio without an interval, judged by the threshold alone</translation>
    </message>
</context>
<context>
    <name>ComparisonView</name>
    <message>
        <source>%1（%2、%3 回測定・ウォームアップ %4 回、Kalvento %5）</source>
        <translation>%1 (%2, %3 counted runs, %4 warm-up, Kalvento %5)</translation>
    </message>
    <message>
        <source>日時不明</source>
        <translation>date unknown</translation>
    </message>
    <message>
        <source>比較 - %1</source>
        <translation>Comparison - %1</translation>
    </message>
    <message>
        <source>前: %1
後: %2</source>
        <translation>Before: %1
After: %2</translation>
    </message>
    <message>
        <source>これより小さい変化は変化と見なしません。95% 信頼区間がすべて 1 ± しきい値の外にあるときだけ、遅くなった・速くなったとします。</source>
        <translation>Smaller changes count as none. A row is slower or faster only when its whole 95% confidence interval lies outside 1 ± the threshold.</translation>
    </message>
    <message>
        <source>比は中央値の 後 / 前 です。95% 信頼区間（Hodges–Lehmann 推定と Mann–Whitney の区間）がすべて 1 ± しきい値の外にあるときだけ色を付けます（赤: 遅くなった、緑: 速くなった）。*: 区間がなく（片方が 1 回だけ、または回数不足）、しきい値だけで判定した比です。</source>
        <translation>Ratios are the medians&apos; after / before. A cell is coloured only when its whole 95% confidence interval (Hodges–Lehmann estimate, Mann–Whitney interval) lies outside 1 ± the threshold (red: slower, green: faster). *: no interval (a side ran once, or too few runs); the ratio is judged by the threshold alone.</translation>
    </message>
    <message>
        <source>ばらつきを越えて遅くなった行があります。</source>
        <translation>Some rows got slower beyond the noise.</translation>
    </message>
    <message>
        <source>比較 (JSON)</source>
        <translation>Comparison (JSON)</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>Markdown</source>
        <translation>Markdown</translation>
    </message>
    <message>
        <source>テキスト</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>比較を保存</source>
        <translation>Save Comparison</translation>
    </message>
    <message>
        <source>比較を保存できませんでした。</source>
        <translation>The comparison could not be saved.</translation>
    </message>
    <message>
        <source>しきい値</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>しきい値(&amp;T):</source>
        <translation>&amp;Threshold:</translation>
    </message>
    <message>
        <source>比較</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>保存(&amp;S)…</source>
        <translation>&amp;Save…</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>HTML レポート</source>
        <translation>HTML report</translation>
    </message>
    <message>
        <source>ファイル名の拡張子を .json、.csv、.md、.html、.txt のどれかにしてください。保存していません。</source>
        <translation>Please end the file name with .json, .csv, .md, .html or .txt. Nothing was saved.</translation>
    </message>
</context>
<context>
    <name>DropRefusal</name>
    <message>
        <source>フォルダは1つだけドロップしてください（%1個ドロップされました）</source>
        <translation>Please drop a single folder (%1 items were dropped).</translation>
    </message>
    <message>
        <source>フォルダのパスがありません。単一フォルダをドラッグしてください。</source>
        <translation>The drop has no folder path. Please drag a single folder.</translation>
    </message>
    <message>
        <source>フォルダの名前が UTF-8 ではないため圧縮できません。名前を変えてからドラッグしてください。</source>
        <translation>The folder&apos;s name is not UTF-8, so it cannot be compressed. Please rename it and drag it again.</translation>
    </message>
    <message>
        <source>フォルダではありません。単一フォルダをドラッグしてください。</source>
        <translation>This is not a folder. Please drag a single folder.</translation>
    </message>
    <message>
        <source>ルートフォルダは圧縮できません。</source>
        <translation>The root folder cannot be compressed.</translation>
    </message>
</context>
<context>
    <name>FolderIntake</name>
    <message>
        <source>圧縮中です。終わってからドラッグしてください。</source>
        <translation>Compression is in progress. Please drag the folder again when it has finished.</translation>
    </message>
    <message>
        <source>圧縮しますか？</source>
        <translation>Compress this folder?</translation>
    </message>
    <message>
        <source>圧縮するフォルダを選択</source>
        <translation>Choose a Folder to Compress</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>圧縮を中止しました。</source>
        <translation>Compression was stopped.</translation>
    </message>
    <message>
        <source>全圧縮完了</source>
        <translation>All compressions finished</translation>
    </message>
    <message>
        <source>設定欄</source>
        <translation>Setup</translation>
    </message>
    <message>
        <source>結果欄</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>実行中の圧縮を中止します (Esc)</source>
        <translation>Stops the running compression (Esc)</translation>
    </message>
    <message>
        <source>この項目のアドレスは設定されていません。</source>
        <translation>No address is set for this item.</translation>
    </message>
    <message>
        <source>単一フォルダをドラッグしてください。圧縮を開始します。</source>
        <translation>Drag a single folder here to start compressing.</translation>
    </message>
    <message>
        <source>圧縮中</source>
        <translation>Compressing</translation>
    </message>
    <message>
        <source>Kalvento について</source>
        <translation>About Kalvento</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>ステータスバー</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>進み具合</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>メニューバー</source>
        <translation>Menu bar</translation>
    </message>
    <message>
        <source>圧縮(&amp;C)</source>
        <translation>&amp;Compress</translation>
    </message>
    <message>
        <source>フォルダを選択して圧縮(&amp;F)…</source>
        <translation>Choose a &amp;Folder to Compress…</translation>
    </message>
    <message>
        <source>設定(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>時間制限(&amp;T)…</source>
        <translation>&amp;Time Limit…</translation>
    </message>
    <message>
        <source>測定の設定(&amp;M)…</source>
        <translation>&amp;Measurement…</translation>
    </message>
    <message>
        <source>結果(&amp;R)</source>
        <translation>&amp;Results</translation>
    </message>
    <message>
        <source>結果を保存(&amp;S)…</source>
        <translation>&amp;Save Results…</translation>
    </message>
    <message>
        <source>結果を開く(&amp;O)…</source>
        <translation>&amp;Open Results…</translation>
    </message>
    <message>
        <source>グラフ(&amp;G)…</source>
        <translation>&amp;Chart…</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Kalvento について(&amp;A)…</source>
        <translation>&amp;About Kalvento…</translation>
    </message>
    <message>
        <source>比較(&amp;C)…</source>
        <translation>Co&amp;mpare…</translation>
    </message>
    <message>
        <source>実行中は履歴の結果を開けません。終わってから開いてください。</source>
        <translation>Results from the history cannot be opened during a run. Please open them when it has finished.</translation>
    </message>
    <message>
        <source>⚠ この実行は履歴に保存できませんでした。結果はこのウィンドウに残っています。</source>
        <translation>⚠ This run could not be stored in the history. Its results stay in this window.</translation>
    </message>
    <message>
        <source>履歴から前回の実行を読めませんでした。</source>
        <translation>The previous run could not be read from the history.</translation>
    </message>
    <message>
        <source>履歴の設定(&amp;H)…</source>
        <translation>&amp;History Settings…</translation>
    </message>
    <message>
        <source>前回の実行と比較(&amp;P)</source>
        <translation>Compare with the &amp;Previous Run</translation>
    </message>
    <message>
        <source>履歴(&amp;H)…</source>
        <translation>&amp;History…</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>履歴の保存先 %1 は読めません: %2</source>
        <translation>The history&apos;s address %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>履歴の保存先には %1:// は使えません。ファイルのパスか postgresql:// の URL を指定してください。</source>
        <translation>%1:// cannot hold the history. Please give a file&apos;s path or a postgresql:// URL.</translation>
    </message>
    <message>
        <source>履歴の保存先の URL にパスワードが含まれています。パスワードは URL に書かず、環境変数 PGPASSWORD か ~/.pgpass に置いてください。</source>
        <translation>The history&apos;s URL holds a password. Please leave it out of the URL and put it in the PGPASSWORD environment variable or in ~/.pgpass.</translation>
    </message>
    <message>
        <source>データベースのドライバ %1 が入っていません。</source>
        <translation>The database driver %1 is not installed.</translation>
    </message>
    <message>
        <source>履歴ファイル %1 のフォルダがありません。</source>
        <translation>The folder of the history file %1 does not exist.</translation>
    </message>
    <message>
        <source>履歴ファイル %1 は書き込めません（読み取り専用）。</source>
        <translation>The history file %1 cannot be written (read-only).</translation>
    </message>
    <message>
        <source>%1 は SQLite のデータベースではないか、壊れています。ファイルはそのままにしました。</source>
        <translation>%1 is not an SQLite database, or it is damaged. The file was left as it is.</translation>
    </message>
    <message>
        <source>%1 は別のプログラムのデータベースです（Kalvento の履歴ではありません）。そのままにしました。</source>
        <translation>%1 is another program&apos;s database (not Kalvento&apos;s history). It was left as it is.</translation>
    </message>
    <message>
        <source>履歴 %1 は新しい版の Kalvento で作られています（形式 %2）。この版では使えません。</source>
        <translation>The history %1 was made by a newer Kalvento (layout %2). This version cannot use it.</translation>
    </message>
    <message>
        <source>履歴 %1 は別のプログラムが使用中です。</source>
        <translation>The history %1 is in use by another program.</translation>
    </message>
    <message>
        <source>履歴のデータベース %1 に接続できません: %2</source>
        <translation>Cannot connect to the history database %1: %2</translation>
    </message>
    <message>
        <source>履歴に %1 番の実行はありません。</source>
        <translation>The history has no run %1.</translation>
    </message>
    <message>
        <source>履歴 %1 の操作に失敗しました: %2</source>
        <translation>The history %1 failed: %2</translation>
    </message>
</context>
<context>
    <name>HistoryDialog</name>
    <message>
        <source>%1（中止）</source>
        <translation>%1 (stopped)</translation>
    </message>
    <message>
        <source>%1（%2 バイト）</source>
        <translation>%1 (%2 bytes)</translation>
    </message>
    <message>
        <source>%1（%2 秒）</source>
        <translation>%1 (%2 s)</translation>
    </message>
    <message>
        <source>履歴</source>
        <translation>History</translation>
    </message>
    <message>
        <source>すべてのフォルダ</source>
        <translation>All folders</translation>
    </message>
    <message>
        <source>すべての形式</source>
        <translation>All formats</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>マシン</source>
        <translation>Machine</translation>
    </message>
    <message>
        <source>行数</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>最小の書庫</source>
        <translation>Smallest archive</translation>
    </message>
    <message>
        <source>最速</source>
        <translation>Fastest</translation>
    </message>
    <message>
        <source>保存先: %1</source>
        <translation>Stored in: %1</translation>
    </message>
    <message>
        <source>履歴を読めませんでした。</source>
        <translation>The history could not be read.</translation>
    </message>
    <message>
        <source>履歴から %1 番の実行を読めませんでした。</source>
        <translation>Run %1 could not be read from the history.</translation>
    </message>
    <message>
        <source>%1 件の実行（%2 番）を履歴から削除しますか？元には戻せません。</source>
        <translation>Delete %1 run(s) (%2) from the history? This cannot be undone.</translation>
    </message>
    <message>
        <source>履歴から削除</source>
        <translation>Delete from the History</translation>
    </message>
    <message>
        <source>履歴から削除できませんでした。</source>
        <translation>The runs could not be deleted from the history.</translation>
    </message>
    <message>
        <source>Kalvento の結果 (JSON)</source>
        <translation>Kalvento results (JSON)</translation>
    </message>
    <message>
        <source>履歴に取り込む</source>
        <translation>Import into the History</translation>
    </message>
    <message>
        <source>履歴に取り込めませんでした。</source>
        <translation>The file could not be imported into the history.</translation>
    </message>
    <message>
        <source>フォルダ(&amp;F):</source>
        <translation>&amp;Folder:</translation>
    </message>
    <message>
        <source>形式(&amp;E):</source>
        <translation>For&amp;mat:</translation>
    </message>
    <message>
        <source>保存した実行の一覧</source>
        <translation>Stored runs</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>削除(&amp;D)…</source>
        <translation>&amp;Delete…</translation>
    </message>
    <message>
        <source>JSON を取り込む(&amp;I)…</source>
        <translation>&amp;Import JSON…</translation>
    </message>
    <message>
        <source>比較(&amp;C)</source>
        <translation>&amp;Compare</translation>
    </message>
    <message>
        <source>閉じる(&amp;L)</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>%1 を読めないため、どのファイルも取り込んでいません。</source>
        <translation>%1 cannot be read, so no file was imported.</translation>
    </message>
</context>
<context>
    <name>HistorySettingsDialog</name>
    <message>
        <source>履歴の設定</source>
        <translation>History Settings</translation>
    </message>
    <message>
        <source>空欄のときは、欄に薄く表示したファイルに保存します。別の SQLite ファイルのパス、またはチームで共有する PostgreSQL の URL（postgresql://ユーザー@ホスト:ポート/データベース）を指定できます。パスワードは URL に書かず、環境変数 PGPASSWORD か ~/.pgpass に置いてください。</source>
        <translation>When the field is empty, runs go to the file shown faintly in it. Give the path of another SQLite file, or the URL of a PostgreSQL database your team shares (postgresql://user@host:port/database). Leave the password out of the URL: put it in the PGPASSWORD environment variable or in ~/.pgpass.</translation>
    </message>
    <message>
        <source>終わった実行を履歴に保存する(&amp;S)</source>
        <translation>&amp;Store finished runs in the history</translation>
    </message>
    <message>
        <source>保存先(&amp;D):</source>
        <translation>&amp;Database:</translation>
    </message>
</context>
<context>
    <name>LinkTable</name>
    <message>
        <source>ace.dllとwinace.exeの両方を同じディレクトリに入れてください。</source>
        <translation>Put both ace.dll and winace.exe in the same directory.</translation>
    </message>
    <message>
        <source>旧型のCompressiaをダウンロードします。HPからリンクされているCompressiaはKalventoからは制御不可能です。</source>
        <translation>This downloads the old Compressia. Kalvento cannot control the Compressia linked from its home page.</translation>
    </message>
    <message>
        <source>cab32.dllを使います。同じディレクトリに入れる必要はありません。systemフォルダでもOKです。</source>
        <translation>Uses cab32.dll. It need not be in the same directory; the system folder is fine too.</translation>
    </message>
    <message>
        <source>現在は入手不可能です。今年の９月ごろに配布を開始するらしです。</source>
        <translation>Not available at present. Distribution is said to start around September this year.</translation>
    </message>
    <message>
        <source>この形式には対応していません。ディレクトリ情報とファイル情報を格納しません。Tarなどでアーカイブされたものを圧縮する前提のもののようです。</source>
        <translation>This format is not supported. It stores no directory or file information; it seems meant for compressing what Tar or the like has archived.</translation>
    </message>
    <message>
        <source>バージョン番号がついているので、sbc.exeにリネームしてください。</source>
        <translation>Its name carries a version number: please rename it to sbc.exe.</translation>
    </message>
    <message>
        <source>対応しているのはa6です。</source>
        <translation>Version a6 is the one supported.</translation>
    </message>
    <message>
        <source>統合アーカイバのdllを使います。同じディレクトリに入れる必要はありません。systemフォルダでもOKです。</source>
        <translation>Uses the Common Archiver Project&apos;s DLL. It need not be in the same directory; the system folder is fine too.</translation>
    </message>
    <message>
        <source>Exe,Dllの入手(&amp;E)</source>
        <translation>Get &amp;Exe, Dll</translation>
    </message>
    <message>
        <source>数字(&amp;0)</source>
        <translation>&amp;0–9</translation>
    </message>
    <message>
        <source>ランキングサイトを開く(&amp;K)</source>
        <translation>Open Ran&amp;king Sites</translation>
    </message>
    <message>
        <source>ドキュメントを開く(&amp;D)</source>
        <translation>Open &amp;Documents</translation>
    </message>
</context>
<context>
    <name>MeasureDialog</name>
    <message>
        <source>測定の設定</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>そのまま</source>
        <translation>As it is</translation>
    </message>
    <message>
        <source>コールド: 毎回の前にフォルダのファイルをキャッシュから追い出す</source>
        <translation>Cold: evict the folder&apos;s files from the cache before every run</translation>
    </message>
    <message>
        <source>ウォーム: 最初に一度フォルダのファイルを読んでおく</source>
        <translation>Warm: read the folder&apos;s files once at the start</translation>
    </message>
    <message>
        <source>ウォームアップの回は統計に入りません。結果は中央値で表示し、ばらつきはマウスを重ねると表示します。コールドは root 権限なしで行うため、完全には追い出せないことがあります。照合は各コマンドの実行のあとに行い、その時間は圧縮時間に入りません。大きなフォルダでは時間がかかるので、外すこともできます。</source>
        <translation>Warm-up runs are left out of the statistics. Results show the median; hover over a value to see the spread. Cold works without root rights, so the eviction may be incomplete. The comparison follows each command and its time is not counted as compression time. It takes a while on a large folder, so it can be switched off.</translation>
    </message>
    <message>
        <source>コマンドを交互に実行する（1, 2, 3, 1, 2, 3, …）(&amp;I)</source>
        <translation>Run the commands &amp;in turn (1, 2, 3, 1, 2, 3, …)</translation>
    </message>
    <message>
        <source>書庫を読み戻してフォルダと照合する(&amp;V)</source>
        <translation>Read each archive back and compare it with the &amp;folder</translation>
    </message>
    <message>
        <source>繰り返し回数(&amp;R):</source>
        <translation>&amp;Repeats:</translation>
    </message>
    <message>
        <source>ウォームアップ回数(&amp;W):</source>
        <translation>&amp;Warm-up runs:</translation>
    </message>
    <message>
        <source>ページキャッシュ(&amp;C):</source>
        <translation>Page &amp;cache:</translation>
    </message>
    <message>
        <source>繰り返し回数</source>
        <translation>Repeats</translation>
    </message>
    <message>
        <source>ウォームアップ回数</source>
        <translation>Warm-up runs</translation>
    </message>
    <message>
        <source>測定後にアーカイブを削除する</source>
        <translation>Remove each archive after measuring</translation>
    </message>
    <message>
        <source>失敗した行と、照合や解凍で問題が見つかった行の書庫は残します。</source>
        <translation>The archives of failed rows, and of rows whose check or own extraction found a problem, are kept.</translation>
    </message>
</context>
<context>
    <name>ProgramInformation</name>
    <message>
        <source>Kalvento %1
ひとつのフォルダでアーカイバを比べます。

Kalvento はフリーソフトウェアです。GNU General Public License の第 3 版、またはそれ以降の版の条件で再配布・改変できます (GPL-3.0-or-later)。無保証です。全文は LICENSE にあります。

使っているライブラリ:
  Qt 6 (Core, Gui, Widgets, Svg): LGPL-3.0-only / GPL-2.0-or-later / GPL-3.0
  Qt 6 Charts: GPL-3.0-only
  libarchive: BSD-2-Clause
  xxHash: BSD-2-Clause</source>
        <translation>Kalvento %1
Compares archivers on one folder.

Kalvento is free software: you may redistribute and change it under the terms of the GNU General Public License, version 3 or (at your option) any later version (GPL-3.0-or-later). It comes with no warranty. The full text is in LICENSE.

Libraries used:
  Qt 6 (Core, Gui, Widgets, Svg): LGPL-3.0-only / GPL-2.0-or-later / GPL-3.0
  Qt 6 Charts: GPL-3.0-only
  libarchive: BSD-2-Clause
  xxHash: BSD-2-Clause</translation>
    </message>
</context>
<context>
    <name>RecordReader</name>
    <message>
        <source>結果ファイルの %1 の値が正しくありません。</source>
        <translation>The value of %1 in the results file is not valid.</translation>
    </message>
    <message>
        <source>結果ファイルに %1 がありません。</source>
        <translation>The results file has no %1.</translation>
    </message>
    <message>
        <source>Kalvento の結果ファイルではありません。</source>
        <translation>This is not a Kalvento results file.</translation>
    </message>
    <message>
        <source>JSON として読めません（%1 バイト目）。</source>
        <translation>It cannot be read as JSON (at byte %1).</translation>
    </message>
    <message>
        <source>新しい版の Kalvento で保存された結果です（形式 %1）。この版では開けません。</source>
        <translation>These results were saved by a newer Kalvento (format %1). This version cannot open them.</translation>
    </message>
</context>
<context>
    <name>ResultsColumns</name>
    <message>
        <source>表示する列(&amp;L)</source>
        <translation>Show Co&amp;lumns</translation>
    </message>
    <message>
        <source>表示する列を設定ファイルに保存できませんでした。終了するまではこの表示のままです。</source>
        <translation>The columns shown could not be saved to the settings file. They stay as they are until Kalvento closes.</translation>
    </message>
    <message>
        <source>%1(&amp;%2)</source>
        <translation>&amp;%2 %1</translation>
    </message>
</context>
<context>
    <name>ResultsFiles</name>
    <message>
        <source>実行中は結果を保存できません。終わってから保存してください。</source>
        <translation>Results cannot be saved during a run. Please save them when it has finished.</translation>
    </message>
    <message>
        <source>保存する結果がありません。フォルダをドラッグして実行してから保存してください。</source>
        <translation>There are no results to save. Please drag a folder to run the commands first.</translation>
    </message>
    <message>
        <source>Kalvento の結果 (JSON)</source>
        <translation>Kalvento results (JSON)</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>Markdown</source>
        <translation>Markdown</translation>
    </message>
    <message>
        <source>結果を保存</source>
        <translation>Save Results</translation>
    </message>
    <message>
        <source>結果を保存できませんでした。</source>
        <translation>The results could not be saved.</translation>
    </message>
    <message>
        <source>実行中は結果を開けません。終わってから開いてください。</source>
        <translation>Results cannot be opened during a run. Please open them when it has finished.</translation>
    </message>
    <message>
        <source>結果を開く</source>
        <translation>Open Results</translation>
    </message>
    <message>
        <source>結果を開けませんでした。</source>
        <translation>The results could not be opened.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>（%1 に保存した結果）</source>
        <translation> (results saved %1)</translation>
    </message>
    <message>
        <source>通常のファイルではありません（デバイス、FIFO など）。</source>
        <translation>It is not a regular file (a device, a FIFO or the like).</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（%1 MiB まで開けます）。</source>
        <translation>The file is too large (at most %1 MiB can be opened).</translation>
    </message>
    <message>
        <source>CPU の周波数ガバナーが %1 で、時間のばらつきが %2% を超える行があります。クロックが変わったかもしれません</source>
        <translation>The processor&apos;s frequency governor is %1 and some rows&apos; times spread by more than %2%: the clock may have moved</translation>
    </message>
    <message>
        <source>HTML レポート</source>
        <translation>HTML report</translation>
    </message>
    <message>
        <source>ファイル名の拡張子を .json、.csv、.md、.html のどれかにしてください。保存していません。</source>
        <translation>Please end the file name with .json, .csv, .md or .html. Nothing was saved.</translation>
    </message>
    <message>
        <source>比べる前の結果を開く</source>
        <translation>Open the Earlier Results</translation>
    </message>
    <message>
        <source>比べる後の結果を開く</source>
        <translation>Open the Later Results</translation>
    </message>
</context>
<context>
    <name>ResultsModel</name>
    <message>
        <source>圧縮率</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>実時間(秒)</source>
        <translation>Wall (s)</translation>
    </message>
    <message>
        <source>速度(MB/s)</source>
        <translation>Speed (MB/s)</translation>
    </message>
    <message>
        <source>CPU(秒)</source>
        <translation>CPU (s)</translation>
    </message>
    <message>
        <source>最大メモリ(MB)</source>
        <translation>Peak memory (MB)</translation>
    </message>
    <message>
        <source>検証</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>展開(秒)</source>
        <translation>Extract (s)</translation>
    </message>
    <message>
        <source>展開速度(MB/s)</source>
        <translation>Extract speed (MB/s)</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>最小の書庫（成功した行のうち）</source>
        <translation>Smallest archive (of the rows that succeeded)</translation>
    </message>
    <message>
        <source>最速（成功した行のうち実時間が最短）</source>
        <translation>Fastest (the shortest wall time of the rows that succeeded)</translation>
    </message>
    <message>
        <source>太字: 成功した行のうち最小の書庫</source>
        <translation>Bold: the smallest archive of the rows that succeeded</translation>
    </message>
    <message>
        <source>太字: 成功した行のうち最速</source>
        <translation>Bold: the fastest of the rows that succeeded</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>並列度</source>
        <translation>Parallelism</translation>
    </message>
    <message>
        <source>解凍(秒)</source>
        <translation>Unpack (s)</translation>
    </message>
    <message>
        <source>解凍速度(MB/s)</source>
        <translation>Unpack speed (MB/s)</translation>
    </message>
    <message>
        <source>解凍CPU(秒)</source>
        <translation>Unpack CPU (s)</translation>
    </message>
    <message>
        <source>解凍メモリ(MB)</source>
        <translation>Unpack memory (MB)</translation>
    </message>
    <message>
        <source>解凍検証</source>
        <translation>Unpack check</translation>
    </message>
    <message>
        <source>最小</source>
        <translation>smallest</translation>
    </message>
    <message>
        <source>最速</source>
        <translation>fastest</translation>
    </message>
    <message>
        <source>失敗: %1</source>
        <translation>failed: %1</translation>
    </message>
    <message>
        <source>検証 %1</source>
        <translation>check %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>測定後に削除しました</source>
        <translation>Removed after measuring</translation>
    </message>
</context>
<context>
    <name>ResultsPane</name>
    <message>
        <source>形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>コマンド</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>サイズ(Byte)</source>
        <translation>Size (bytes)</translation>
    </message>
    <message>
        <source>時間(Sec)</source>
        <translation>Time (s)</translation>
    </message>
    <message>
        <source>書庫名</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>（コールドキャッシュ: できる範囲で追い出しています）</source>
        <translation> (cold cache: evicted as far as possible)</translation>
    </message>
    <message>
        <source>（ウォームキャッシュ）</source>
        <translation> (warm cache)</translation>
    </message>
    <message>
        <source>&#x3000;%1 回 + ウォームアップ %2 回</source>
        <translation>, %1 runs + %2 warm-up</translation>
    </message>
    <message>
        <source>入力</source>
        <translation>Input</translation>
    </message>
</context>
<context>
    <name>ResultsRowActions</name>
    <message>
        <source>詳細(&amp;D)…</source>
        <translation>&amp;Details…</translation>
    </message>
    <message>
        <source>行をコピー(&amp;C)</source>
        <translation>&amp;Copy row</translation>
    </message>
    <message>
        <source>コマンドラインをコピー(&amp;L)</source>
        <translation>Copy command &amp;line</translation>
    </message>
    <message>
        <source>書庫のフォルダを開く(&amp;F)</source>
        <translation>Open the archive&apos;s &amp;folder</translation>
    </message>
    <message>
        <source>この行だけもう一度実行(&amp;R)</source>
        <translation>&amp;Run this row again alone</translation>
    </message>
</context>
<context>
    <name>RowDetailsDialog</name>
    <message>
        <source>シグナル %1 で終了</source>
        <translation>ended by signal %1</translation>
    </message>
    <message>
        <source>戻り値 %1</source>
        <translation>returned %1</translation>
    </message>
    <message>
        <source>終了コード %1</source>
        <translation>exit code %1</translation>
    </message>
    <message>
        <source>（違い %1 件）</source>
        <translation> (%1 differences)</translation>
    </message>
    <message>
        <source>形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>コマンド</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>書庫</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>終わり方</source>
        <translation>Ended</translation>
    </message>
    <message>
        <source>理由と出力の最後</source>
        <translation>Reason and last output</translation>
    </message>
    <message>
        <source>検証</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>解凍コマンド</source>
        <translation>Extraction command</translation>
    </message>
    <message>
        <source>解凍</source>
        <translation>Extraction</translation>
    </message>
    <message>
        <source>解凍の終わり方</source>
        <translation>Extraction ended</translation>
    </message>
    <message>
        <source>解凍の理由と出力の最後</source>
        <translation>Extraction reason and last output</translation>
    </message>
    <message>
        <source>解凍検証</source>
        <translation>Extraction check</translation>
    </message>
    <message>
        <source>結果の詳細: %1</source>
        <translation>Result details: %1</translation>
    </message>
    <message>
        <source>結果の詳細</source>
        <translation>Result details</translation>
    </message>
</context>
<context>
    <name>RunPresenter</name>
    <message>
        <source>前に止められた実行が残したフォルダがあります（消していません）: %1</source>
        <translation>Folders left by an earlier run that was stopped (not removed): %1</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>RunSettings</name>
    <message>
        <source>1つのコマンドを待つ時間の上限を秒で入力してください（1〜%1）。</source>
        <translation>Enter the longest time to wait for one command, in seconds (1 to %1).</translation>
    </message>
    <message>
        <source>時間制限</source>
        <translation>Time Limit</translation>
    </message>
    <message>
        <source>時間制限は1から%1までの整数（秒）で入力してください。</source>
        <translation>Please enter the time limit as a whole number of seconds from 1 to %1.</translation>
    </message>
    <message>
        <source>時間制限を設定ファイルに保存できませんでした。終了するまではこの値で実行します。</source>
        <translation>The time limit could not be saved to the settings file. It applies until Kalvento is closed.</translation>
    </message>
    <message>
        <source>測定の設定を設定ファイルに保存できませんでした。終了するまではこの設定で実行します。</source>
        <translation>The measurement settings could not be saved to the settings file. They apply until Kalvento is closed.</translation>
    </message>
    <message>
        <source>この保存先は使えません。履歴の設定は変えていません。</source>
        <translation>This place cannot hold the history. The history settings were not changed.</translation>
    </message>
    <message>
        <source>履歴の設定を設定ファイルに保存できませんでした。終了するまではこの設定で保存します。</source>
        <translation>The history settings could not be saved to the settings file. Runs are stored this way until Kalvento is closed.</translation>
    </message>
</context>
<context>
    <name>SaveResultFile</name>
    <message>
        <source>%1 に保存できません: %2</source>
        <translation>Cannot save to %1: %2</translation>
    </message>
    <message>
        <source>ファイル名がありません。</source>
        <translation>There is no file name.</translation>
    </message>
    <message>
        <source>フォルダーです。</source>
        <translation>It is a folder.</translation>
    </message>
    <message>
        <source>リンク先のファイルがありません。</source>
        <translation>The link&apos;s target does not exist.</translation>
    </message>
    <message>
        <source>ソケットです。</source>
        <translation>It is a socket.</translation>
    </message>
    <message>
        <source>FIFOを読み出しているプロセスがありません。</source>
        <translation>No process is reading the FIFO.</translation>
    </message>
</context>
<context>
    <name>SettingsGrid</name>
    <message>
        <source>圧縮実行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>拡張子</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>説明</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>KalventoCommandLines.csvの読み込み失敗</source>
        <translation>Could not read KalventoCommandLines.csv</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>KalventoCommandLines.csvに保存できませんでした。選択は元のままです。</source>
        <translation>Could not save KalventoCommandLines.csv. The selection is unchanged.</translation>
    </message>
    <message>
        <source>sweep: %1</source>
        <translation>sweep: %1</translation>
    </message>
    <message>
        <source>KalventoCommandLines.csvを読み込めなかったため、設定欄は空です。</source>
        <translation>KalventoCommandLines.csv could not be read, so the settings grid is empty.</translation>
    </message>
    <message>
        <source>ファイルを直してから Kalvento を起動し直してください。</source>
        <translation>Correct the file, then start Kalvento again.</translation>
    </message>
    <message>
        <source>KalventoCommandLines.csvを読み込めなかったため、実行するものがありません。</source>
        <translation>KalventoCommandLines.csv could not be read, so there is nothing to run.</translation>
    </message>
    <message>
        <source>設定欄で選択されている行がないため、実行するものがありません。設定欄の行をクリックして選択してください。</source>
        <translation>No row is selected in the settings grid, so there is nothing to run. Click a row of the settings grid to select it.</translation>
    </message>
</context>
<context>
    <name>Sweep</name>
    <message>
        <source>範囲 %1 の刻みが 0 です</source>
        <translation>the range %1 has a step of 0</translation>
    </message>
    <message>
        <source>範囲 %1 に値がありません</source>
        <translation>the range %1 holds no value</translation>
    </message>
    <message>
        <source>範囲 %1 の値が %2 個を超えます</source>
        <translation>the range %1 holds more than %2 values</translation>
    </message>
    <message>
        <source>%1 は値として読めません</source>
        <translation>%1 cannot be read as a value</translation>
    </message>
    <message>
        <source>%1 はパラメータ名として使えません</source>
        <translation>%1 cannot be a parameter name</translation>
    </message>
    <message>
        <source>パラメータ %1 が二度あります</source>
        <translation>the parameter %1 is given twice</translation>
    </message>
    <message>
        <source>値 %1 の前にパラメータ名がありません（name=値）</source>
        <translation>the value %1 has no parameter name before it (name=value)</translation>
    </message>
    <message>
        <source>パラメータ %1 の値が %2 個を超えます</source>
        <translation>the parameter %1 has more than %2 values</translation>
    </message>
    <message>
        <source>パラメータ %1 に値がありません</source>
        <translation>the parameter %1 has no value</translation>
    </message>
    <message>
        <source>組み合わせが %1 個を超えます</source>
        <translation>it makes more than %1 combinations</translation>
    </message>
    <message>
        <source>sweep の指定が正しくありません: %1</source>
        <translation>The sweep is malformed: %1</translation>
    </message>
    <message>
        <source>sweep の組み合わせが %1 個を超えます</source>
        <translation>The sweep makes more than %1 combinations</translation>
    </message>
    <message>
        <source>sweep にないパラメータが使われています: {%1}</source>
        <translation>The row uses parameters its sweep does not define: {%1}</translation>
    </message>
</context>
<context>
    <name>TradeOff</name>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>最小の書庫: %1（%2 バイト、圧縮率 %3）</source>
        <translation>Smallest archive: %1 (%2 bytes, ratio %3)</translation>
    </message>
    <message>
        <source>最小の書庫: %1（%2 バイト）</source>
        <translation>Smallest archive: %1 (%2 bytes)</translation>
    </message>
    <message>
        <source>最速: %1（%2）</source>
        <translation>Fastest: %1 (%2)</translation>
    </message>
    <message>
        <source>転送 %1 MB/s なら: %2（圧縮 %3 + 転送 %4 + 展開 %5 = %6）</source>
        <translation>At %1 MB/s transfer: %2 (compress %3 + transfer %4 + extract %5 = %6)</translation>
    </message>
    <message>
        <source>転送 %1 MB/s なら: %2（圧縮 %3 + 転送 %4 = %5、展開時間は測っていないので含めていません）</source>
        <translation>At %1 MB/s transfer: %2 (compress %3 + transfer %4 = %5; extraction was not timed, so it is left out)</translation>
    </message>
</context>
<context>
    <name>TradeOffChart</name>
    <message>
        <source>グラフ - %1</source>
        <translation>Chart - %1</translation>
    </message>
    <message>
        <source>書庫のサイズと時間（左下ほど小さく速い）</source>
        <translation>Archive size and time (lower left is smaller and faster)</translation>
    </message>
    <message>
        <source>展開時間を測った行がないので選べません。</source>
        <translation>No row has an extraction time, so this cannot be chosen.</translation>
    </message>
    <message>
        <source>縦軸:</source>
        <translation>Vertical axis:</translation>
    </message>
    <message>
        <source>横軸の時間:</source>
        <translation>Time axis:</translation>
    </message>
    <message>
        <source>書庫を送る速さ（1 MB = 1,000,000 バイト）。最後のおすすめがこの速さで決まります。</source>
        <translation>How fast the archive is sent (1 MB = 1,000,000 bytes). The last recommendation depends on it.</translation>
    </message>
    <message>
        <source>圧縮率（%）</source>
        <translation>Ratio (%)</translation>
    </message>
    <message>
        <source>書庫のサイズ（%1）</source>
        <translation>Archive size (%1)</translation>
    </message>
    <message>
        <source>バイト</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>パレート最適（ほかのどの行にもサイズと時間の両方では負けない行）</source>
        <translation>Pareto front (rows that no other row beats on both size and time)</translation>
    </message>
    <message>
        <source>フォルダと一致しない書庫</source>
        <translation>Archive differs from the folder</translation>
    </message>
    <message>
        <source>成功した行</source>
        <translation>Rows that succeeded</translation>
    </message>
    <message>
        <source>圧縮時間（秒）</source>
        <translation>Compression time (s)</translation>
    </message>
    <message>
        <source>展開時間（秒）</source>
        <translation>Extraction time (s)</translation>
    </message>
    <message>
        <source>圧縮＋展開時間（秒）</source>
        <translation>Compression + extraction time (s)</translation>
    </message>
    <message>
        <source>・対数目盛</source>
        <translation>, logarithmic</translation>
    </message>
    <message>
        <source>展開(秒): %1</source>
        <translation>Extract (s): %1</translation>
    </message>
    <message>
        <source>書庫がフォルダと一致しないので、おすすめから外しています</source>
        <translation>Left out of the recommendations: the archive differs from the folder</translation>
    </message>
    <message>
        <source>パレート最適</source>
        <translation>Pareto optimal</translation>
    </message>
    <message>
        <source>成功した行がまだありません。</source>
        <translation>No row has succeeded yet.</translation>
    </message>
    <message>
        <source>SVG 画像</source>
        <translation>SVG image</translation>
    </message>
    <message>
        <source>グラフを SVG で保存</source>
        <translation>Save Chart as SVG</translation>
    </message>
    <message>
        <source>PNG 画像</source>
        <translation>PNG image</translation>
    </message>
    <message>
        <source>グラフを PNG で保存</source>
        <translation>Save Chart as PNG</translation>
    </message>
    <message>
        <source>グラフを保存できませんでした。</source>
        <translation>The chart could not be saved.</translation>
    </message>
    <message>
        <source>%1（表の %2 行目の sweep）</source>
        <translation>%1 (the sweep of table row %2)</translation>
    </message>
    <message>
        <source>解凍(秒): %1</source>
        <translation>Unpack (s): %1</translation>
    </message>
    <message>
        <source>切ると、縦軸は値の少し下から始まり、近いサイズの違いが見えます。</source>
        <translation>When off, the vertical axis starts a little under the values, so that close sizes can be told apart.</translation>
    </message>
    <message>
        <source>点が込み合っているため、名前を %1 個省きました。点にポインターを置くと表示されます。</source>
        <translation>The points are crowded: %1 labels were left out. Rest the pointer on a point to see it.</translation>
    </message>
    <message>
        <source>サイズ(&amp;S)</source>
        <translation>&amp;Size</translation>
    </message>
    <message>
        <source>圧縮率(&amp;R)</source>
        <translation>&amp;Ratio</translation>
    </message>
    <message>
        <source>圧縮(&amp;M)</source>
        <translation>Co&amp;mpression</translation>
    </message>
    <message>
        <source>展開(&amp;E)</source>
        <translation>&amp;Extraction</translation>
    </message>
    <message>
        <source>圧縮＋展開(&amp;B)</source>
        <translation>&amp;Both</translation>
    </message>
    <message>
        <source>時間を対数目盛で(&amp;L)</source>
        <translation>&amp;Logarithmic time</translation>
    </message>
    <message>
        <source>縦軸を 0 から(&amp;Z)</source>
        <translation>Vertical axis from &amp;0</translation>
    </message>
    <message>
        <source>転送速度</source>
        <translation>Transfer speed</translation>
    </message>
    <message>
        <source>PNG で保存(&amp;P)…</source>
        <translation>Save as &amp;PNG…</translation>
    </message>
    <message>
        <source>SVG で保存(&amp;V)…</source>
        <translation>Save as S&amp;VG…</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>転送速度(&amp;T):</source>
        <translation>&amp;Transfer speed:</translation>
    </message>
</context>
<context>
    <name>Unpack</name>
    <message>
        <source>展開先のフォルダを %1 に作れませんでした</source>
        <translation>No folder to extract into could be made in %1</translation>
    </message>
    <message>
        <source>プログラムが見つかりません: %1</source>
        <translation>Program not found: %1</translation>
    </message>
    <message>
        <source>展開先の外にできた項目（消していません）:</source>
        <translation>Made outside the folder it extracted into (not removed):</translation>
    </message>
    <message>
        <source>何も展開されませんでした</source>
        <translation>Nothing was extracted</translation>
    </message>
    <message>
        <source>展開先のフォルダ %1 を消しきれませんでした</source>
        <translation>The folder it extracted into, %1, could not be removed completely</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>%1を読み込めません: %2</source>
        <translation>Cannot load %1: %2</translation>
    </message>
    <message>
        <source>%1が見つかりません</source>
        <translation>%1 not found</translation>
    </message>
    <message>
        <source>%1に%2がありません</source>
        <translation>%1 has no %2</translation>
    </message>
    <message>
        <source>ライブラリの名前ではありません: %1</source>
        <translation>Not a library name: %1</translation>
    </message>
    <message>
        <source>現在のフォルダを開けません: %1</source>
        <translation>Cannot open the current folder: %1</translation>
    </message>
    <message>
        <source>作業フォルダに移れません: %1</source>
        <translation>Cannot change to the working folder: %1</translation>
    </message>
    <message>
        <source>移動できません: %1</source>
        <translation>Cannot move: %1</translation>
    </message>
    <message>
        <source>移動先が既にあります</source>
        <translation>The destination already exists</translation>
    </message>
    <message>
        <source>移動元がありません</source>
        <translation>The source does not exist</translation>
    </message>
    <message>
        <source>作業フォルダを開けません: %1</source>
        <translation>Cannot open the working folder: %1</translation>
    </message>
    <message>
        <source>パイプを作れません: %1</source>
        <translation>Cannot create a pipe: %1</translation>
    </message>
    <message>
        <source>プログラムの終了を待てません: %1</source>
        <translation>Cannot wait for the program to end: %1</translation>
    </message>
    <message>
        <source>プログラムを起動できません: %1</source>
        <translation>Cannot start the program: %1</translation>
    </message>
    <message>
        <source>ランチャーが見つかりません: %1</source>
        <translation>Launcher not found: %1</translation>
    </message>
    <message>
        <source>ランチャーを起動できません: %1</source>
        <translation>Cannot start the launcher: %1</translation>
    </message>
    <message>
        <source>ランチャーが異常終了しました</source>
        <translation>The launcher ended abnormally</translation>
    </message>
    <message>
        <source>（シグナル %1）</source>
        <translation> (signal %1)</translation>
    </message>
    <message>
        <source>（終了コード %1）</source>
        <translation> (exit code %1)</translation>
    </message>
    <message>
        <source>プログラムが見つかりません: %1</source>
        <translation>Program not found: %1</translation>
    </message>
    <message>
        <source>プログラムの引数に使えない文字があります</source>
        <translation>The program&apos;s arguments hold a character that cannot be passed</translation>
    </message>
    <message>
        <source>ランチャーに依頼を送れません</source>
        <translation>Cannot send the request to the launcher</translation>
    </message>
    <message>
        <source>ランチャーが応答しないため終了させました</source>
        <translation>The launcher did not answer and was ended</translation>
    </message>
    <message>
        <source>設定フォルダ %1 を作れません。</source>
        <translation>Cannot create the settings folder %1.</translation>
    </message>
    <message>
        <source>既定のコマンド表 %1 を読めません: %2</source>
        <translation>Cannot read the default command table %1: %2</translation>
    </message>
    <message>
        <source>既定のコマンド表を %1 にコピーできません: %2</source>
        <translation>Cannot copy the default command table to %1: %2</translation>
    </message>
</context>
<context>
    <name>report</name>
    <message>
        <source>起動失敗</source>
        <translation>Start failed</translation>
    </message>
    <message>
        <source>読込失敗</source>
        <translation>Load failed</translation>
    </message>
    <message>
        <source>作成されず</source>
        <translation>No archive</translation>
    </message>
    <message>
        <source>エラー終了</source>
        <translation>Error exit</translation>
    </message>
    <message>
        <source>異常終了</source>
        <translation>Crashed</translation>
    </message>
    <message>
        <source>時間切れ</source>
        <translation>Timed out</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>移動失敗</source>
        <translation>Move failed</translation>
    </message>
    <message>
        <source>ランチャー異常</source>
        <translation>Launcher failed</translation>
    </message>
    <message>
        <source>行の形式不正</source>
        <translation>Bad row</translation>
    </message>
    <message>
        <source>繰り返さず</source>
        <translation>Not repeated</translation>
    </message>
    <message>
        <source>サイズ不一致</source>
        <translation>Size varied</translation>
    </message>
    <message>
        <source>一致</source>
        <translation>Match</translation>
    </message>
    <message>
        <source>不一致</source>
        <translation>Differs</translation>
    </message>
    <message>
        <source>未対応</source>
        <translation>Unsupported</translation>
    </message>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>書庫にない</source>
        <translation>Missing from the archive</translation>
    </message>
    <message>
        <source>フォルダにない</source>
        <translation>Not in the folder</translation>
    </message>
    <message>
        <source>内容が違う</source>
        <translation>Contents differ</translation>
    </message>
    <message>
        <source>リンクをたどった</source>
        <translation>Link followed</translation>
    </message>
    <message>
        <source>種類が違う</source>
        <translation>Type differs</translation>
    </message>
    <message>
        <source>名前が変わった</source>
        <translation>Name changed</translation>
    </message>
    <message>
        <source>この書庫は読み戻して確かめられません: %1</source>
        <translation>This archive cannot be read back to check it: %1</translation>
    </message>
    <message>
        <source>書庫を最後まで読み戻せませんでした: %1</source>
        <translation>The archive could not be read back to the end: %1</translation>
    </message>
    <message>
        <source>ほか %1 件</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>中央値 %1 ± %2 %3（%4 回）</source>
        <translation>Median %1 ± %2 %3 (%4 runs)</translation>
    </message>
    <message>
        <source>平均 %1、最小 %2、最大 %3</source>
        <translation>Mean %1, min %2, max %3</translation>
    </message>
    <message>
        <source>外れ値: %1 回目 (%2 %3)</source>
        <translation>Outlier: run %1 (%2 %3)</translation>
    </message>
    <message>
        <source>1 回目がほかより遅くなっています（キャッシュが温まる前かもしれません）</source>
        <translation>The first run is slower than the others (perhaps the cache was still cold)</translation>
    </message>
    <message>
        <source>入力: %1 ファイル, %2</source>
        <translation>Input: %1 files, %2</translation>
    </message>
    <message>
        <source>読み取れなかった項目: %1</source>
        <translation>Entries that could not be read: %1</translation>
    </message>
    <message>
        <source>ほか %1 項目</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>名前使用中</source>
        <translation>Name in use</translation>
    </message>
    <message>
        <source>名前は Unicode の正規化（NFC）をそろえて比べました（正規化だけの違いは確かめられません）</source>
        <translation>Names were compared after Unicode normalisation (NFC) on both sides (a difference in normalisation alone is not seen)</translation>
    </message>
    <message>
        <source>入力の大きさは見かけの大きさです（スパースファイル %1 個、ディスク上 %2）</source>
        <translation>The input&apos;s size is its apparent size (%1 sparse files, %2 on disk)</translation>
    </message>
    <message>
        <source>展開なし</source>
        <translation>Nothing extracted</translation>
    </message>
    <message>
        <source>外に書いた</source>
        <translation>Wrote outside</translation>
    </message>
    <message>
        <source>展開先なし</source>
        <translation>No folder</translation>
    </message>
    <message>
        <source>形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>コマンド</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>サイズ(Byte)</source>
        <translation>Size (bytes)</translation>
    </message>
    <message>
        <source>圧縮率</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>実時間(秒)</source>
        <translation>Wall (s)</translation>
    </message>
    <message>
        <source>±(秒)</source>
        <translation>± (s)</translation>
    </message>
    <message>
        <source>速度(MB/s)</source>
        <translation>Speed (MB/s)</translation>
    </message>
    <message>
        <source>CPU(秒)</source>
        <translation>CPU (s)</translation>
    </message>
    <message>
        <source>並列度</source>
        <translation>Parallelism</translation>
    </message>
    <message>
        <source>最大メモリ(MB)</source>
        <translation>Peak memory (MB)</translation>
    </message>
    <message>
        <source>回数</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>検証</source>
        <translation>Verified</translation>
    </message>
    <message>
        <source>展開(秒)</source>
        <translation>Extract (s)</translation>
    </message>
    <message>
        <source>展開速度(MB/s)</source>
        <translation>Extract speed (MB/s)</translation>
    </message>
    <message>
        <source>解凍(秒)</source>
        <translation>Unpack (s)</translation>
    </message>
    <message>
        <source>解凍速度(MB/s)</source>
        <translation>Unpack speed (MB/s)</translation>
    </message>
    <message>
        <source>解凍検証</source>
        <translation>Unpack check</translation>
    </message>
    <message>
        <source>書庫</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>詳細</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Kalvento の結果: %1</source>
        <translation>Kalvento results: %1</translation>
    </message>
    <message>
        <source>書庫を作れた行がないため、描くものがありません。</source>
        <translation>No row succeeded with an archive: there is nothing to draw.</translation>
    </message>
    <message>
        <source>成功した行ごとに点を打ち、緑の線はパレート前線（大きさと時間の両方でほかの行に負けない行、丸で囲んだもの）を結びます。赤: 読み戻した書庫がフォルダと違うため、前線にも推奨にも入りません。</source>
        <translation>A point for each row that succeeded; the green line joins the Pareto front, the rows that no other row beats on both size and time (ringed). Red: the archive read back differs from the folder, so it is never on the front nor recommended.</translation>
    </message>
    <message>
        <source>なし: フォルダをそのまま収めた書庫を作れた行がありません。</source>
        <translation>None: no row succeeded with an archive that holds the folder.</translation>
    </message>
    <message>
        <source>大きさと時間</source>
        <translation>Size against time</translation>
    </message>
    <message>
        <source>おすすめ</source>
        <translation>Recommended</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>列の見出しをクリックするとその列で並べ替え、もう一度で逆順になります。失敗した行（薄い赤）は最後のままです。書庫がフォルダと違う行には色が付きます。</source>
        <translation>Click a column&apos;s header to sort by it, again for the other way; failed rows (pale red) stay last. Rows whose archive differs from the folder are tinted.</translation>
    </message>
    <message>
        <source>%1 コア</source>
        <translation>%1 cores</translation>
    </message>
    <message>
        <source>メモリ %1</source>
        <translation>%1 memory</translation>
    </message>
    <message>
        <source>ガバナー %1</source>
        <translation>governor %1</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>%1, %2 ファイル, %3</source>
        <translation>%1, %2 files, %3</translation>
    </message>
    <message>
        <source>ページキャッシュを空けて</source>
        <translation>cold page cache</translation>
    </message>
    <message>
        <source>ページキャッシュに読み込んで</source>
        <translation>warm page cache</translation>
    </message>
    <message>
        <source>ページキャッシュはそのまま</source>
        <translation>page cache as is</translation>
    </message>
    <message>
        <source>計測 %1 回, ウォームアップ %2 回, %3, %4</source>
        <translation>%1 counted, %2 warm-up, %3, %4</translation>
    </message>
    <message>
        <source>行を交互に実行</source>
        <translation>rows taking turns</translation>
    </message>
    <message>
        <source>行ごとに続けて実行</source>
        <translation>rows back to back</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>マシン</source>
        <translation>Machine</translation>
    </message>
    <message>
        <source>入力</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>実行</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>注意</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>プロセッサーの周波数ガバナーが %1 で、時間のばらつきが %2% を超える行があります。クロックが変わったのかもしれません</source>
        <translation>the processor&apos;s frequency governor is %1 and some rows&apos; times spread by more than %2%: the clock may have moved</translation>
    </message>
    <message>
        <source>Kalvento の結果</source>
        <translation>Kalvento results</translation>
    </message>
    <message>
        <source>ja</source>
        <comment>the language of the texts, for HTML</comment>
        <translation>en</translation>
    </message>
    <message>
        <source>圧縮時間（秒）</source>
        <translation>Compression time (s)</translation>
    </message>
    <message>
        <source>展開時間（秒）</source>
        <translation>Extraction time (s)</translation>
    </message>
    <message>
        <source>圧縮＋展開時間（秒）</source>
        <translation>Compression + extraction time (s)</translation>
    </message>
    <message>
        <source>・対数目盛</source>
        <translation>, logarithmic</translation>
    </message>
    <message>
        <source>書庫の大きさ（%1）</source>
        <translation>Archive size (%1)</translation>
    </message>
    <message>
        <source>%2に対する%1</source>
        <translation>%1 against %2</translation>
    </message>
    <message>
        <source>%1: %2 バイト, %3 秒</source>
        <translation>%1: %2 bytes, %3 s</translation>
    </message>
    <message>
        <source>（書庫がフォルダと一致しません）</source>
        <translation> (the archive differs from the folder)</translation>
    </message>
</context>
<context>
    <name>run</name>
    <message>
        <source>ライブラリを読み込めませんでした: %1</source>
        <translation>Could not load the library: %1</translation>
    </message>
    <message>
        <source>戻り値 %1</source>
        <translation>Return value %1</translation>
    </message>
    <message>
        <source>書庫が作成されませんでした: %1</source>
        <translation>No archive was made: %1</translation>
    </message>
    <message>
        <source>終了コード %1</source>
        <translation>Exit code %1</translation>
    </message>
    <message>
        <source>シグナル %1 で終了しました</source>
        <translation>Ended by signal %1</translation>
    </message>
    <message>
        <source>%1 ミリ秒で打ち切りました</source>
        <translation>Stopped after %1 ms</translation>
    </message>
    <message>
        <source>中止しました</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>起動できませんでした: %1</source>
        <translation>Could not start: %1</translation>
    </message>
    <message>
        <source>プログラムが見つかりません: %1</source>
        <translation>Program not found: %1</translation>
    </message>
    <message>
        <source>残っていたプロセス %1 個を終了しました</source>
        <translation>Ended %1 processes left behind</translation>
    </message>
    <message>
        <source>繰り返すたびに書庫のサイズが違いました: %1</source>
        <translation>The archive&apos;s size differed between repeats: %1</translation>
    </message>
    <message>
        <source>書庫 %1 が実行前からあったため、繰り返さずに一度だけ実行しました</source>
        <translation>The archive %1 was there before the run, so the row ran once, without repeats</translation>
    </message>
    <message>
        <source>実行中にできた項目（消していません）:</source>
        <translation>Made during the run (not deleted):</translation>
    </message>
    <message>
        <source>移動できませんでした（%1）。書庫は %2 にあります。</source>
        <translation>Could not move the archive (%1). It is at %2.</translation>
    </message>
    <message>
        <source>移動元 %1 は実行前からありました</source>
        <translation>The source %1 was there before the run</translation>
    </message>
    <message>
        <source>移動先 %1 が既にあります</source>
        <translation>The destination %1 already exists</translation>
    </message>
    <message>
        <source>移動元 %1 がありません</source>
        <translation>The source %1 does not exist</translation>
    </message>
    <message>
        <source>書庫 %1 は同時に動いている別の実行が使っているため、%2 ミリ秒待って実行しませんでした</source>
        <translation>The archive %1 is in use by another run going on at the same time: not run after waiting %2 ms</translation>
    </message>
    <message>
        <source>書庫 %1 は実行前からあり、このコマンドでは変わりませんでした</source>
        <translation>The archive %1 was there before the run, and this command did not change it</translation>
    </message>
    <message>
        <source>書庫 %1 は測定のあとで変わっていたため、削除していません</source>
        <translation>The archive %1 changed after it was measured, so it was not removed</translation>
    </message>
    <message>
        <source>書庫 %1 を削除できませんでした: %2</source>
        <translation>The archive %1 could not be removed: %2</translation>
    </message>
    <message>
        <source>測定後に書庫を削除しました</source>
        <translation>The archive was removed after measuring</translation>
    </message>
</context>
</TS>
