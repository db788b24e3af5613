<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The program's texts in English. Each source is a text as the program writes it (shown
     as it stands in Chinese locales and the C locale); lrelease builds the message file
     that the program carries. Texts that are English already need no entry. -->
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Wordkite</name>
    <message>
        <source>Clear (清除)</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Find (查找)</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Dict (字典)</source>
        <translation>Dict</translation>
    </message>
    <message>
        <source>Dict(查字典)   </source>
        <translation>Dict</translation>
    </message>
    <message>
        <source>请输入单词:        </source>
        <translation>Enter a word:</translation>
    </message>
    <message>
        <source>软件免费下载: </source>
        <translation>Free download: </translation>
    </message>
    <message>
        <source>Answer length (答案长度)</source>
        <translation>Answer length</translation>
    </message>
    <message>
        <source>    适用于 Linux（X11 和 Wayland）</source>
        <translation>    For Linux, on X11 and Wayland</translation>
    </message>
    <message>
        <source>About Wordkite Helper (关于本软件)</source>
        <translation>About Wordkite Helper</translation>
    </message>
    <message>
        <source>Drag, or turn the wheel, to set the answer length (拖动或滚动滚轮设置答案长度)</source>
        <translation>Drag, or turn the wheel, to set the answer length</translation>
    </message>
    <message>
        <source>Click to pin a known letter; the wheel sets the length (点击固定字母，滚轮设置长度)</source>
        <translation>Click to pin a known letter; the wheel sets the length</translation>
    </message>
    <message>
        <source>Click a letter, then type the right one (点击字母后输入正确的字母)</source>
        <translation>Click a letter, then type the right one</translation>
    </message>
    <message>
        <source>Type the game&apos;s letters, set the length and press Find (输入字母、设长度、按查找)</source>
        <translation>Type the game&apos;s letters, set the length and press Find</translation>
    </message>
    <message>
        <source>Rows of the last Find: press Find again (上次查找的结果，请重新查找)</source>
        <translation>Rows of the last Find: press Find again</translation>
    </message>
    <message>
        <source>Letters (字母)</source>
        <translation>Letters</translation>
    </message>
    <message>
        <source> 已经存在</source>
        <translation> already exists</translation>
    </message>
</context>
</TS>
