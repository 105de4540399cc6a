<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>InformationOptions</name>
    <message>
        <source>Usage: kalvento [FOLDER]
Compares archivers on one folder: every command selected in the command table
(KalventoCommandLines.csv) compresses the folder in turn, and the window lists each
archive&apos;s size, the time, the CPU and memory it took, and whether it holds the folder.

With FOLDER, the window asks at once whether to compress it, as for a folder dropped on
it. The same runs without a window: kalvento-cli.

Options:
  -h, --help     Display this help and exit.
  -v, --version  Display the version and exit.
</source>
        <translation>使い方: kalvento [フォルダ]
ひとつのフォルダでアーカイバを比べます。コマンド表 (KalventoCommandLines.csv) で選んだ
コマンドが順にフォルダを圧縮し、ウィンドウに書庫ごとの大きさ、かかった時間、CPU とメモリ、
フォルダの中身をそのまま収めているかを並べます。

フォルダを指定すると、ウィンドウにフォルダをドロップしたときと同じように、すぐに圧縮するか
どうかを尋ねます。ウィンドウなしで同じことをするのは kalvento-cli です。

オプション:
  -h, --help     このヘルプを表示して終了します。
  -v, --version  バージョンを表示して終了します。
</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>The folder to archive (none with --list).</source>
        <translation>圧縮するフォルダ（--list では不要）。</translation>
    </message>
    <message>
        <source>The command table (default: KalventoCommandLines.csv beside the program, or in
~/.config/kalvento/ when the program is installed).</source>
        <translation>コマンド表（既定: プログラムと同じ場所の KalventoCommandLines.csv、インストールした
プログラムでは ~/.config/kalvento/ のもの）。</translation>
    </message>
    <message>
        <source>Run only the selected rows of these formats (ext cells), comma separated.</source>
        <translation>選ばれている行のうち、これらの形式（ext 欄）の行だけを実行します（コンマ区切り）。</translation>
    </message>
    <message>
        <source>List every row of the table, whether it is selected and whether its program (or library) is found; run nothing. FOLDER may be left out.</source>
        <translation>表のすべての行と、選ばれているか、プログラム（またはライブラリ）が見つかるかを一覧にします。何も実行しません。FOLDER は省略できます。</translation>
    </message>
    <message>
        <source>Counted runs of each row, %1 to %2 (default 1). A row&apos;s first run that fails, warm-ups included, ends its runs.</source>
        <translation>各行の計測する実行回数、%1 から %2（既定 1）。ウォームアップも含め、行の実行が一度失敗するとその行の実行は終わります。</translation>
    </message>
    <message>
        <source>Runs of each row before the counted ones, %1 to %2 (default 0).</source>
        <translation>計測の前に各行を実行する回数、%1 から %2（既定 0）。</translation>
    </message>
    <message>
        <source>Run each row&apos;s runs back to back instead of taking turns.</source>
        <translation>行を交互に実行せず、各行の実行を続けて行います。</translation>
    </message>
    <message>
        <source>Drop the folder&apos;s files from the page cache before every run.</source>
        <translation>実行のたびに、フォルダのファイルをページキャッシュから追い出します。</translation>
    </message>
    <message>
        <source>Read the folder&apos;s files into the page cache before the first run.</source>
        <translation>最初の実行の前に、フォルダのファイルをページキャッシュに読み込みます。</translation>
    </message>
    <message>
        <source>Do not read each archive back to compare it with the folder (by default every archive is checked after its row).</source>
        <translation>書庫を読み戻してフォルダと照合しません（既定では各行の後に書庫を照合します）。</translation>
    </message>
    <message>
        <source>Remove each archive once its row is measured and checked (default: keep them). The archive of a failed row, or one that its check or its own extraction found wrong, is kept.</source>
        <translation>行の計測と照合が済んだ書庫を削除します（既定: 残す）。失敗した行の書庫と、照合や自身の展開で誤りが見つかった書庫は残します。</translation>
    </message>
    <message>
        <source>End an archiver that runs longer than this (default %1 seconds).</source>
        <translation>これより長く動くアーカイバを終了させます（既定 %1 秒）。</translation>
    </message>
    <message>
        <source>The result&apos;s format: text (default), csv, json, markdown or html.</source>
        <translation>結果の形式: text（既定）、csv、json、markdown、html。</translation>
    </message>
    <message>
        <source>Write the result to FILE (replaced at once; a device or a FIFO is written into) instead of stdout; - is stdout.</source>
        <translation>結果を標準出力ではなく FILE に書きます（一度に置き換えます。デバイスや FIFO にはそのまま書き込みます）。- は標準出力です。</translation>
    </message>
    <message>
        <source>Give the parameter NAME these values (as a sweep cell writes them:
1..19, 1..19..2, 1 3 5, max) in every selected row whose cells hold
{NAME}, in place of the row&apos;s own (repeatable).</source>
        <translation>欄に {NAME} を含む選ばれた行すべてで、行自身の値の代わりにパラメーター NAME に
これらの値を与えます（sweep 欄と同じ書き方: 1..19、1..19..2、1 3 5、max）。
繰り返し指定できます。</translation>
    </message>
    <message>
        <source>No progress and no table: only the csv, json, markdown or html result and the exports.</source>
        <translation>進み具合も表も表示しません。csv、json、markdown、html の結果とエクスポートだけを書きます。</translation>
    </message>
    <message>
        <source>Also write the result as %1 to FILE (replaced at once, as --output is; - is stdout), in any combination with the other --export options.</source>
        <translation>結果を %1 でも FILE に書きます（--output と同じく一度に置き換えます。- は標準出力）。ほかの --export オプションと自由に組み合わせられます。</translation>
    </message>
    <message>
        <source> Did you mean --%1?</source>
        <translation>--%1 のことですか？</translation>
    </message>
    <message>
        <source>--runs wants a whole number from %1 to %2, not &apos;%3&apos;.</source>
        <translation>--runs には %1 から %2 の整数を指定してください（&apos;%3&apos; は使えません）。</translation>
    </message>
    <message>
        <source>--warmup wants a whole number from %1 to %2, not &apos;%3&apos;.</source>
        <translation>--warmup には %1 から %2 の整数を指定してください（&apos;%3&apos; は使えません）。</translation>
    </message>
    <message>
        <source>--timeout wants whole seconds from 1 to %1, not &apos;%2&apos;.</source>
        <translation>--timeout には 1 から %1 の整数の秒数を指定してください（&apos;%2&apos; は使えません）。</translation>
    </message>
    <message>
        <source>--cold and --warm cannot be used together.</source>
        <translation>--cold と --warm は同時に使えません。</translation>
    </message>
    <message>
        <source>Unknown format &apos;%1&apos;: use text, csv, json, markdown or html.</source>
        <translation>&apos;%1&apos; は知らない形式です。text、csv、json、markdown、html のいずれかを指定してください。</translation>
    </message>
    <message>
        <source>--only wants at least one format.</source>
        <translation>--only には形式を一つ以上指定してください。</translation>
    </message>
    <message>
        <source>--sweep %1: %2</source>
        <translation>--sweep %1: %2</translation>
    </message>
    <message>
        <source>--sweep wants one NAME=VALUES, not &apos;%1&apos;.</source>
        <translation>--sweep には NAME=VALUES を一つ指定してください（&apos;%1&apos; は使えません）。</translation>
    </message>
    <message>
        <source>--sweep %1 is given twice.</source>
        <translation>--sweep %1 が二度指定されています。</translation>
    </message>
    <message>
        <source>No folder given: kalvento-cli FOLDER [options] (see --help).</source>
        <translation>フォルダが指定されていません: kalvento-cli FOLDER [オプション]（--help を参照）。</translation>
    </message>
    <message>
        <source>One folder only, not %1: &apos;%2&apos;.</source>
        <translation>フォルダは一つだけ指定してください（%1 個あります: &apos;%2&apos;）。</translation>
    </message>
    <message>
        <source>The folder&apos;s name is empty.</source>
        <translation>フォルダの名前が空です。</translation>
    </message>
    <message>
        <source>The current folder&apos;s path is not valid UTF-8: give FOLDER from /.</source>
        <translation>現在のフォルダのパスが正しい UTF-8 ではありません。FOLDER を / から指定してください。</translation>
    </message>
    <message>
        <source>No such folder: %1</source>
        <translation>フォルダがありません: %1</translation>
    </message>
    <message>
        <source>Not a folder: %1</source>
        <translation>フォルダではありません: %1</translation>
    </message>
    <message>
        <source>The root folder cannot be archived.</source>
        <translation>ルートフォルダは圧縮できません。</translation>
    </message>
    <message>
        <source>The folder cannot be read: %1</source>
        <translation>フォルダを読めません: %1</translation>
    </message>
    <message>
        <source>The current folder&apos;s path is not valid UTF-8: give paths from /.</source>
        <translation>現在のフォルダのパスが正しい UTF-8 ではありません。パスを / から指定してください。</translation>
    </message>
    <message>
        <source>--table wants a file.</source>
        <translation>--table にはファイルを指定してください。</translation>
    </message>
    <message>
        <source>--%1 wants a file.</source>
        <translation>--%1 にはファイルを指定してください。</translation>
    </message>
    <message>
        <source>--%1 names a folder: %2</source>
        <translation>--%1 にフォルダが指定されています: %2</translation>
    </message>
    <message>
        <source>--%1: no such folder: %2</source>
        <translation>--%1: フォルダがありません: %2</translation>
    </message>
    <message>
        <source>--%1 is given more than once.</source>
        <translation>--%1 が二度以上指定されています。</translation>
    </message>
    <message>
        <source>--%1 and %2 name the same file: %3</source>
        <translation>--%1 と %2 が同じファイルを指しています: %3</translation>
    </message>
    <message>
        <source>Only one result can go to standard output, not %1.</source>
        <translation>標準出力に書ける結果は一つだけです（%1 が指定されています）。</translation>
    </message>
    <message>
        <source>note: the processor&apos;s frequency governor is %1 and some rows&apos; times spread by more than %2%: the clock may have moved
</source>
        <translation>注: プロセッサーの周波数ガバナーが %1 で、時間のばらつきが %2% を超える行があります。クロックが変わったのかもしれません
</translation>
    </message>
    <message>
        <source>note: %1 was left by an earlier run that was stopped (not removed)
</source>
        <translation>注: %1 は中止された以前の実行が残したものです（削除していません）
</translation>
    </message>
    <message>
        <source>row %1/%2 %3</source>
        <translation>行 %1/%2 %3</translation>
    </message>
    <message>
        <source>, run %1/%2</source>
        <translation>、実行 %1/%2</translation>
    </message>
    <message>
        <source>, %1 elapsed, about %2 left</source>
        <translation>、経過 %1、残り約 %2</translation>
    </message>
    <message>
        <source>format</source>
        <translation>形式</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>%1: could not be read</source>
        <translation>%1: 読めませんでした</translation>
    </message>
    <message>
        <source>%1: %2 files, %3</source>
        <translation>%1: %2 ファイル, %3</translation>
    </message>
    <message>
        <source> (%1 entries could not be read)</source>
        <translation>（読めなかった項目 %1 個）</translation>
    </message>
    <message>
        <source>size (B)</source>
        <translation>サイズ(B)</translation>
    </message>
    <message>
        <source>ratio</source>
        <translation>圧縮率</translation>
    </message>
    <message>
        <source>time (s)</source>
        <translation>時間(秒)</translation>
    </message>
    <message>
        <source>CPU (s)</source>
        <translation>CPU(秒)</translation>
    </message>
    <message>
        <source>parallel</source>
        <translation>並列度</translation>
    </message>
    <message>
        <source>peak (MB)</source>
        <translation>最大(MB)</translation>
    </message>
    <message>
        <source>extract (s)</source>
        <translation>展開(秒)</translation>
    </message>
    <message>
        <source>check</source>
        <translation>検証</translation>
    </message>
    <message>
        <source>unpack (s)</source>
        <translation>解凍(秒)</translation>
    </message>
    <message>
        <source>unpack check</source>
        <translation>解凍検証</translation>
    </message>
    <message>
        <source>status</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>row</source>
        <translation>行</translation>
    </message>
    <message>
        <source>select</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>ext</source>
        <translation>ext</translation>
    </message>
    <message>
        <source>found</source>
        <translation>発見</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>no</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>program</source>
        <translation>プログラム</translation>
    </message>
    <message>
        <source>library %1</source>
        <translation>ライブラリ %1</translation>
    </message>
    <message>
        <source>  (malformed row: its value count differs from the header&apos;s; not run)</source>
        <translation>  （形式が不正な行: 値の数が見出しと違います。実行しません）</translation>
    </message>
    <message>
        <source>  (malformed sweep: %1; not run)</source>
        <translation>  （不正な sweep: %1。実行しません）</translation>
    </message>
    <message>
        <source>  sweep: %1 rows: %2
</source>
        <translation>  sweep: %1 行: %2
</translation>
    </message>
    <message>
        <source>selected: %1 table rows, %2 rows to run, %3 runs (%4 each)
</source>
        <translation>選択: 表の %1 行、実行する %2 行、%3 回の実行（各 %4 回）
</translation>
    </message>
    <message>
        <source>Cannot write to standard output.</source>
        <translation>標準出力に書けません。</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 に書けません: %2</translation>
    </message>
    <message>
        <source>No selected row of the table has the format &apos;%1&apos;.</source>
        <translation>表の選ばれた行に形式 &apos;%1&apos; の行がありません。</translation>
    </message>
    <message>
        <source>No row of the command table is selected.</source>
        <translation>コマンド表の行が一つも選ばれていません。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not valid UTF-8, so it cannot be handed to the archivers unchanged: rename it first.</source>
        <translation>&apos;%1&apos; は正しい UTF-8 ではないため、そのままアーカイバに渡せません。先に名前を変えてください。</translation>
    </message>
    <message>
        <source>Cannot read the command table %1: %2</source>
        <translation>コマンド表 %1 を読めません: %2</translation>
    </message>
    <message>
        <source>Stopped by SIG%1: %2 of %3 row(s) reported.</source>
        <translation>SIG%1 で中止しました: %3 行のうち %2 行を報告しました。</translation>
    </message>
    <message>
        <source> and </source>
        <translation> と </translation>
    </message>
    <message>
        <source>The later run.</source>
        <translation>後の実行。</translation>
    </message>
    <message>
        <source>Changes within this much count as none: a percentage (5%) or a fraction (0.05), from 0 up to 100% (default 5%).</source>
        <translation>この範囲の変化は変化なしとします: 百分率 (5%) または割合 (0.05)、0 から 100% まで（既定 5%）。</translation>
    </message>
    <message>
        <source>--threshold wants a percentage from 0% up to 100% (5%) or a fraction from 0 up to 1 (0.05), not &apos;%1&apos;.</source>
        <translation>--threshold には 0% から 100% までの百分率 (5%) か 0 から 1 までの割合 (0.05) を指定してください（&apos;%1&apos; は使えません）。</translation>
    </message>
    <message>
        <source> A number without % is a fraction: 5% is 0.05.</source>
        <translation>% のない数は割合です: 5% は 0.05 です。</translation>
    </message>
    <message>
        <source>Unknown format &apos;%1&apos;: use text, csv, json or markdown.</source>
        <translation>&apos;%1&apos; は知らない形式です。text、csv、json、markdown のいずれかを指定してください。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not valid UTF-8: give the file another name.</source>
        <translation>&apos;%1&apos; は正しい UTF-8 ではありません。ファイルに別の名前を付けてください。</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 を読めません: %2</translation>
    </message>
    <message>
        <source>%1 is not Kalvento&apos;s results: %2</source>
        <translation>%1 は Kalvento の結果ではありません: %2</translation>
    </message>
    <message>
        <source>Runs the selected rows of Kalvento&apos;s command table against FOLDER, as the window does,
and prints what each archiver made and how long it took, and stores the run in the
history. The runs stored: kalvento-cli history|show|delete|import (see
kalvento-cli history --help).
kalvento-cli compare BEFORE AFTER compares two runs (see compare --help).</source>
        <translation>Kalvento のコマンド表で選ばれている行を、ウィンドウと同じように FOLDER に対して実行し、
各アーカイバが作ったものとかかった時間を表示して、実行を履歴に保存します。
保存した実行: kalvento-cli history|show|delete|import（kalvento-cli history --help を
参照）。
kalvento-cli compare BEFORE AFTER は二つの実行を比べます（compare --help を参照）。</translation>
    </message>
    <message>
        <source>The earlier run: a run number of the history, or a results file saved as JSON.</source>
        <translation>前の実行: 履歴の実行番号、または JSON で保存した結果ファイル。</translation>
    </message>
    <message>
        <source>compare wants two runs, not %1: kalvento-cli compare BEFORE AFTER (see compare --help).</source>
        <translation>compare には実行を二つ指定してください（%1 個あります）: kalvento-cli compare BEFORE AFTER（compare --help を参照）。</translation>
    </message>
    <message>
        <source>Do not store the run in the history (by default every finished run is stored, see kalvento-cli history --help).</source>
        <translation>実行を履歴に保存しません（既定では終わった実行をすべて保存します。kalvento-cli history --help を参照）。</translation>
    </message>
    <message>
        <source>Store the run in this history: an SQLite file, or a PostgreSQL database as
postgresql://user@host:port/database (the password from PGPASSWORD or ~/.pgpass).</source>
        <translation>実行をこの履歴に保存します: SQLite のファイル、または PostgreSQL のデータベースを
postgresql://ユーザー@ホスト:ポート/データベース で（パスワードは PGPASSWORD か ~/.pgpass から）。</translation>
    </message>
    <message>
        <source>Compares two runs, each a run number of the history (as kalvento-cli history lists
them) or results saved as JSON (a file named by digits alone is given as ./12), row by
row: rows are matched by their table cells and sweep values, and wall time, CPU time
and the extraction are compared as after / before with a 95% interval over their runs
(Hodges-Lehmann estimate, Mann-Whitney interval). Exit status: 0 when no row got slower
beyond the threshold and the noise, 1 when one did, 2 for bad usage or an input that
cannot be read.</source>
        <translation>二つの実行を行ごとに比べます。それぞれ履歴の実行番号（kalvento-cli history の一覧の番号）か
JSON で保存した結果です（数字だけの名前のファイルは ./12 のように指定します）。行は表の欄と
sweep の値で対応させ、実時間、CPU 時間、展開を 後 / 前 の比として、実行回にわたる 95% 区間と
ともに比べます（Hodges-Lehmann 推定、Mann-Whitney 区間）。終了ステータス: しきい値とばらつきを
超えて遅くなった行がなければ 0、あれば 1、使い方の誤りや読めない入力は 2。</translation>
    </message>
    <message>
        <source>The history run numbers are looked up in: an SQLite file, or a PostgreSQL database as
postgresql://user@host:port/database (the password from PGPASSWORD or ~/.pgpass).</source>
        <translation>実行番号を探す履歴: SQLite のファイル、または PostgreSQL のデータベースを
postgresql://ユーザー@ホスト:ポート/データベース で（パスワードは PGPASSWORD か ~/.pgpass から）。</translation>
    </message>
    <message>
        <source>%1 is no run number of the history.</source>
        <translation>%1 は履歴の実行番号ではありません。</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>フォルダ</translation>
    </message>
    <message>
        <source>The runs kalvento-cli and the window stored, one run a line:
  kalvento-cli history [--folder F] [--ext E] [--format F] [--keep N]
  kalvento-cli show ID [--format F]
  kalvento-cli delete ID...
  kalvento-cli import FILE...
(a folder of one of these names is run as ./history).

%1</source>
        <translation>kalvento-cli とウィンドウが保存した実行（一行に一つ）:
  kalvento-cli history [--folder F] [--ext E] [--format F] [--keep N]
  kalvento-cli show ID [--format F]
  kalvento-cli delete ID...
  kalvento-cli import FILE...
（これらと同じ名前のフォルダは ./history のように指定して実行します）。

%1</translation>
    </message>
    <message>
        <source>The history: an SQLite file, or a PostgreSQL database as postgresql://user@host:port/database
(the password from PGPASSWORD or ~/.pgpass).</source>
        <translation>履歴: SQLite のファイル、または PostgreSQL のデータベースを postgresql://ユーザー@ホスト:ポート/データベース で
（パスワードは PGPASSWORD か ~/.pgpass から）。</translation>
    </message>
    <message>
        <source>Usage: kalvento-cli </source>
        <translation>使い方: kalvento-cli </translation>
    </message>
    <message>
        <source>No run number given (see kalvento-cli history).</source>
        <translation>実行番号が指定されていません（kalvento-cli history を参照）。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no run number.</source>
        <translation>&apos;%1&apos; は実行番号ではありません。</translation>
    </message>
    <message>
        <source>text (default), csv, json or markdown.</source>
        <translation>text（既定）、csv、json、markdown。</translation>
    </message>
    <message>
        <source>history lists the runs, newest first, with the smallest archive and the fastest row of each.</source>
        <translation>history は実行を新しい順に、それぞれのいちばん小さい書庫といちばん速い行とともに一覧にします。</translation>
    </message>
    <message>
        <source>Only the runs of this folder: its name, or its path.</source>
        <translation>このフォルダの実行だけ: フォルダの名前かパス。</translation>
    </message>
    <message>
        <source>Only the runs with a row of this format.</source>
        <translation>この形式の行がある実行だけ。</translation>
    </message>
    <message>
        <source>Remove all runs but the newest N; list nothing.</source>
        <translation>新しい N 個のほかの実行をすべて削除します。一覧は表示しません。</translation>
    </message>
    <message>
        <source>history takes no arguments, not &apos;%1&apos;.</source>
        <translation>history に引数は指定できません（&apos;%1&apos;）。</translation>
    </message>
    <message>
        <source>--keep wants a whole number from 0, not &apos;%1&apos;.</source>
        <translation>--keep には 0 以上の整数を指定してください（&apos;%1&apos; は使えません）。</translation>
    </message>
    <message>
        <source>--keep prunes the whole history: give it alone.</source>
        <translation>--keep は履歴全体を整理します。ほかのオプションと一緒には指定できません。</translation>
    </message>
    <message>
        <source>Removed %1 run(s); the newest %2 are kept.
</source>
        <translation>%1 個の実行を削除しました。新しい %2 個を残しています。
</translation>
    </message>
    <message>
        <source>show prints a stored run as kalvento-cli printed it, or as its export.</source>
        <translation>show は保存した実行を、kalvento-cli が表示したとおりに、またはそのエクスポートとして表示します。</translation>
    </message>
    <message>
        <source>show takes one run number, not %1.</source>
        <translation>show に指定できる実行番号は一つです（%1 個あります）。</translation>
    </message>
    <message>
        <source>delete removes the runs, all of them or, when one number is no run&apos;s, none.</source>
        <translation>delete は実行を削除します。すべてを削除するか、実行のない番号が一つでもあれば何も削除しません。</translation>
    </message>
    <message>
        <source>Removed %1 run(s).
</source>
        <translation>%1 個の実行を削除しました。
</translation>
    </message>
    <message>
        <source>import stores results saved as JSON (the window&apos;s 結果を保存, --format json), each as a run; all of them or, when one cannot be read, none.</source>
        <translation>import は JSON で保存した結果（ウィンドウの「結果を保存」、--format json）を、それぞれ一つの実行として保存します。すべてを保存するか、読めないものが一つでもあれば何も保存しません。</translation>
    </message>
    <message>
        <source>No file given to import.</source>
        <translation>取り込むファイルが指定されていません。</translation>
    </message>
    <message>
        <source>Cannot import %1: %2</source>
        <translation>%1 を取り込めません: %2</translation>
    </message>
    <message>
        <source>Imported %1 run(s): %2.
</source>
        <translation>%1 個の実行を取り込みました: %2。
</translation>
    </message>
    <message>
        <source>%1 (%2 B)</source>
        <translation>%1 (%2 B)</translation>
    </message>
    <message>
        <source>%1 (%2 s)</source>
        <translation>%1 (%2 秒)</translation>
    </message>
    <message>
        <source>%1, stopped</source>
        <translation>%1、中止</translation>
    </message>
    <message>
        <source>id</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>date</source>
        <translation>日時</translation>
    </message>
    <message>
        <source>machine</source>
        <translation>マシン</translation>
    </message>
    <message>
        <source>rows</source>
        <translation>行数</translation>
    </message>
    <message>
        <source>smallest</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>fastest</source>
        <translation>最速</translation>
    </message>
    <message>
        <source>| ID | Date | Folder | Machine | Rows | Smallest | Fastest |</source>
        <translation>| 番号 | 日時 | フォルダ | マシン | 行数 | 最小 | 最速 |</translation>
    </message>
    <message>
        <source>--history-db wants a file or a postgresql:// URL.</source>
        <translation>--history-db にはファイルか postgresql:// の URL を指定してください。</translation>
    </message>
    <message>
        <source>--history-db: </source>
        <translation>--history-db: </translation>
    </message>
    <message>
        <source>Cannot read the history&apos;s address %1: %2</source>
        <translation>履歴のアドレス %1 を読めません: %2</translation>
    </message>
    <message>
        <source>%1:// is no history: give a file&apos;s path or a postgresql:// URL.</source>
        <translation>%1:// は履歴ではありません。ファイルのパスか postgresql:// の URL を指定してください。</translation>
    </message>
    <message>
        <source>The history&apos;s URL holds a password: leave it out, and put it in PGPASSWORD or ~/.pgpass.</source>
        <translation>履歴の URL にパスワードが含まれています。URL からは除き、PGPASSWORD か ~/.pgpass に置いてください。</translation>
    </message>
    <message>
        <source>Qt&apos;s database driver %1 is not installed.</source>
        <translation>Qt のデータベースドライバー %1 がインストールされていません。</translation>
    </message>
    <message>
        <source>The folder of the history %1 does not exist.</source>
        <translation>履歴 %1 のフォルダがありません。</translation>
    </message>
    <message>
        <source>The history %1 is read-only.</source>
        <translation>履歴 %1 は読み取り専用です。</translation>
    </message>
    <message>
        <source>%1 is not an SQLite database, or it is damaged; it was left as it is.</source>
        <translation>%1 は SQLite のデータベースではないか、壊れています。ファイルはそのままです。</translation>
    </message>
    <message>
        <source>%1 is another program&apos;s database, not Kalvento&apos;s history; it was left as it is.</source>
        <translation>%1 はほかのプログラムのデータベースで、Kalvento の履歴ではありません。ファイルはそのままです。</translation>
    </message>
    <message>
        <source>The history %1 was made by a newer Kalvento (layout %2); this one cannot use it.</source>
        <translation>履歴 %1 は新しい Kalvento で作られたもの（形式 %2）で、この Kalvento では使えません。</translation>
    </message>
    <message>
        <source>The history %1 is in use by another program.</source>
        <translation>履歴 %1 はほかのプログラムが使用中です。</translation>
    </message>
    <message>
        <source>Cannot connect to the history %1: %2</source>
        <translation>履歴 %1 に接続できません: %2</translation>
    </message>
    <message>
        <source>No run %1 in the history.</source>
        <translation>履歴に実行 %1 はありません。</translation>
    </message>
    <message>
        <source>The history %1 failed: %2</source>
        <translation>履歴 %1 でエラーが起きました: %2</translation>
    </message>
    <message>
        <source>The run was not stored in the history: </source>
        <translation>実行を履歴に保存できませんでした: </translation>
    </message>
    <message>
        <source>Usage: kalvento-cli compare BEFORE AFTER [--threshold 5%] [--format text|csv|json|markdown|html] [--history-db PATH|URL]
</source>
        <translation>使い方: kalvento-cli compare BEFORE AFTER [--threshold 5%] [--format text|csv|json|markdown|html] [--history-db PATH|URL]
</translation>
    </message>
    <message>
        <source>text (default), csv, json, markdown or html (the run&apos;s report).</source>
        <translation>text（既定）、csv、json、markdown、html（実行のレポート）。</translation>
    </message>
</context>
</TS>
