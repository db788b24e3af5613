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
        <source>    For Win2000/XP/Vista/Win7</source>
        <translation>    For Linux, on X11 and Wayland</translation>
    </message>
    <message>
        <source>Drag to set the answer length (拖动设置答案长度)</source>
        <translation>Drag to set the answer length</translation>
    </message>
    <message>
        <source>Click to pin a letter you know here (点击固定已知字母)</source>
        <translation>Click to pin a letter you know here</translation>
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
