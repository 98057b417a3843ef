#!/usr/bin/env python3
"""Writes the benchmark's language files: LANGUAGES x CODES entries, about 20 MB.

    make_bench_corpus.py OUT_FOLDER [--codes 50000] [--languages 4] [--codepage cp936]

Each file is a language file as the dictionary reads it: 8-bit text in the ANSI code page
(all files in the one code page the benchmark runs under, cp936 by default, where every
language below can be written), CR LF line ends, a [DICTIONARY_MAINID] section with
MAINID=<id>, then one section per text code with the entry 1=<text>. Every file holds the
same codes, as a host's translations do, in the same order.

The texts are interface texts of the usual shapes (labels of one to four words, sentences,
messages of two or three lines) built from each language's own words, chosen by a seeded
generator: the same arguments always write the same bytes. No text line begins with "[" or
ends with "]", so every text reads back whole.
"""
import argparse
import os
import random

# Main id, file name and word stock of each language. The main ids are the usual language
# identifiers of the languages.
LANGUAGES = [
    (1033, "english", {
        "nouns": "file folder disk drive key value service setting option user program window "
                 "dialog language text name path size space copy backup update error warning "
                 "report list item record device driver network connection account password "
                 "profile theme colour font column row page section entry status task job "
                 "schedule log message version license registry cache history download".split(),
        "verbs": "open close save delete remove create rename move copy restore start stop "
                 "check select clear refresh export import install uninstall enable disable "
                 "scan repair clean show hide apply cancel confirm search replace".split(),
        "adjectives": "new old selected current default hidden system temporary empty invalid "
                      "missing free used total available unknown recent local remote".split(),
        "space": " ",
        "end": ".",
        "ask": "?",
        "lead": ["Do you want to", "Unable to", "Please", "Click here to", "Failed to",
                 "Are you sure you want to", "It is not possible to", "Ready to"],
    }),
    (2052, "chinese", {
        "nouns": "文件 文件夹 磁盘 驱动器 注册表 键值 服务 设置 选项 用户 程序 窗口 对话框 语言 文本 "
                 "名称 路径 大小 空间 副本 备份 更新 错误 警告 报告 列表 项目 记录 设备 驱动程序 网络 "
                 "连接 账户 密码 配置 主题 颜色 字体 列 行 页面 分区 条目 状态 任务 计划 日志 消息 "
                 "版本 许可证 缓存 历史 下载 垃圾 插件 启动项".split(),
        "verbs": "打开 关闭 保存 删除 移除 创建 重命名 移动 复制 恢复 启动 停止 检查 选择 清除 刷新 "
                 "导出 导入 安装 卸载 启用 禁用 扫描 修复 清理 显示 隐藏 应用 取消 确认 搜索 替换".split(),
        "adjectives": "新的 旧的 选中的 当前 默认 隐藏的 系统 临时 空的 无效的 缺少的 可用 已用 全部 "
                      "未知 最近 本地 远程".split(),
        "space": "",
        "end": "。",
        "ask": "？",
        "lead": ["您要", "无法", "请", "单击此处", "未能", "您确定要", "不能", "准备"],
    }),
    (1049, "russian", {
        "nouns": "файл папку диск ключ значение службу параметр пользователя программу окно "
                 "диалог язык текст имя путь размер место копию обновление ошибку отчёт список "
                 "элемент запись устройство драйвер сеть подключение пароль профиль тему цвет "
                 "шрифт столбец строку страницу раздел состояние задачу журнал сообщение версию "
                 "лицензию реестр кэш историю загрузку".split(),
        "verbs": "открыть закрыть сохранить удалить создать переименовать переместить "
                 "скопировать восстановить запустить остановить проверить выбрать очистить "
                 "обновить экспортировать импортировать установить включить отключить "
                 "сканировать исправить показать скрыть применить отменить подтвердить найти".split(),
        "adjectives": "новый старый выбранный текущий стандартный скрытый системный временный "
                      "пустой неверный свободный занятый общий доступный неизвестный последний "
                      "локальный удалённый".split(),
        "space": " ",
        "end": ".",
        "ask": "?",
        "lead": ["Вы хотите", "Не удалось", "Пожалуйста,", "Нажмите, чтобы", "Невозможно",
                 "Вы уверены, что хотите", "Нельзя", "Готово:"],
    }),
    (1041, "japanese", {
        "nouns": "ファイル フォルダー ディスク ドライブ レジストリ キー 値 サービス 設定 オプション "
                 "ユーザー プログラム ウィンドウ ダイアログ 言語 テキスト 名前 パス サイズ 空き容量 "
                 "コピー バックアップ 更新 エラー 警告 レポート 一覧 項目 記録 デバイス ドライバー "
                 "ネットワーク 接続 アカウント パスワード プロファイル テーマ 色 フォント 列 行 ページ "
                 "状態 タスク ログ メッセージ バージョン ライセンス キャッシュ 履歴".split(),
        "verbs": "開く 閉じる 保存する 削除する 作成する 名前を変更する 移動する コピーする 復元する "
                 "開始する 停止する 確認する 選択する 消去する 更新する 書き出す 読み込む "
                 "インストールする 有効にする 無効にする スキャンする 修復する 表示する 隠す "
                 "適用する 取り消す 検索する 置き換える".split(),
        "adjectives": "新しい 古い 選択した 現在の 既定の 隠し システム 一時 空の 無効な 空いている "
                      "使用中の 全体の 利用できる 不明な 最近の ローカル リモート".split(),
        "space": "",
        "end": "。",
        "ask": "か？",
        "lead": ["次を行いますか：", "できません：", "してください：", "ここをクリックして",
                 "失敗しました：", "本当に実行しますか：", "不可能です：", "準備完了："],
    }),
]

AREAS = ["MAIN", "OPTIONS", "CLEANER", "REGISTRY", "SERVICES", "DISK", "BACKUP", "ABOUT",
         "STARTUP", "UPDATE", "SETTINGS", "TOOLS", "REPORT", "PLUGIN", "WIZARD", "TRAY"]
KINDS = ["BTN", "LBL", "MSG", "TIP", "MENU", "CHK", "TAB", "TITLE", "ERR", "ASK"]


def code_of(i, rng):
    """Text codes as hosts name them: IDS_<AREA>_<KIND>_<number>."""
    return "IDS_%s_%s_%05d" % (rng.choice(AREAS), rng.choice(KINDS), i)


def words(rng, stock, kinds, count):
    out = []
    for _ in range(count):
        out.append(rng.choice(stock[rng.choice(kinds)]))
    return out


def sentence(rng, stock, length):
    sp = stock["space"]
    body = [rng.choice(stock["lead"]), rng.choice(stock["verbs"])]
    body += words(rng, stock, ["adjectives", "nouns", "nouns"], length)
    return sp.join(body) + rng.choice([stock["end"], stock["end"], stock["ask"]])


def text_of(shape, rng, stock):
    """One text of the given shape: 0 label, 1 sentence, 2 message of two or three lines."""
    sp = stock["space"]
    if shape == 0:
        label = sp.join(words(rng, stock, ["verbs", "nouns", "adjectives"], rng.randint(1, 4)))
        return label[:1].upper() + label[1:]
    if shape == 1:
        return sentence(rng, stock, rng.randint(3, 10))
    lines = [sentence(rng, stock, rng.randint(3, 9)) for _ in range(rng.randint(2, 3))]
    return "\r\n".join(lines)


def write_language(path, main_id, stock, codes, shapes, seed, codepage):
    rng = random.Random(seed)
    parts = ["[DICTIONARY_MAINID]\r\nMAINID=%d\r\n" % main_id]
    for code, shape in zip(codes, shapes):
        text = text_of(shape, rng, stock)
        # In a double-byte code page a character's second byte may be "]" (0x5D), which
        # would end the text at that line: such a line gets the closing stop.
        lines = text.split("\r\n")
        for i, line in enumerate(lines):
            if line.encode(codepage).endswith(b"]"):
                lines[i] = line + stock["end"]
        text = "\r\n".join(lines)
        parts.append("[%s]\r\n1=%s\r\n" % (code, text))
    data = "".join(parts).encode(codepage)
    with open(path, "wb") as f:
        f.write(data)
    return len(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("out")
    parser.add_argument("--codes", type=int, default=50000)
    parser.add_argument("--languages", type=int, default=4)
    parser.add_argument("--codepage", default="cp936")
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    rng = random.Random(13)
    codes = [code_of(i, rng) for i in range(args.codes)]
    # Most interface texts are labels; fewer sentences; few long messages.
    shapes = [rng.choices([0, 1, 2], weights=[50, 35, 15])[0] for _ in range(args.codes)]
    total = 0
    for n, (main_id, name, stock) in enumerate(LANGUAGES[: args.languages]):
        total += write_language(os.path.join(args.out, "%s.ini" % name), main_id, stock, codes,
                                shapes, 1000 + n, args.codepage)
    print("%d languages x %d codes, %.1f MB, in %s" % (min(args.languages, len(LANGUAGES)),
                                                        args.codes, total / 1048576, args.out))


if __name__ == "__main__":
    main()
