#!/usr/bin/env python3
"""Runs a workflow job or a composite action here, as a hosted runner would.

Each `run:` step is written to a script in RUNNER_TEMP and run with
`bash --noprofile --norc -eo pipefail SCRIPT` in the workspace, with
GITHUB_WORKSPACE, GITHUB_ACTION_PATH, RUNNER_TEMP, GITHUB_OUTPUT, GITHUB_PATH
and GITHUB_ENV set as a runner sets them; what a step appends to GITHUB_PATH
and GITHUB_ENV holds for the steps after it, and its outputs are read back.
`${{ ... }}` is replaced in `run:`, `env:`, `with:` and `working-directory:`
for the expressions these files use: inputs.*, github.action_path,
github.workspace and steps.*.outputs.*; any other is an error, so a file that
needs more than this runner knows fails instead of running differently.

Usage:
  LocalRunner.py action ACTION_DIR WORKSPACE RUNNER_TEMP [NAME=VALUE...]
  LocalRunner.py workflow FILE ACTION_DIR WORKSPACE RUNNER_TEMP
In a workflow, `uses: actions/checkout@...` does nothing (the workspace is
the checkout), a `uses:` naming inicheck's own action runs ACTION_DIR, and
`uses: github/codeql-action/upload-sarif@...` only checks that its
sarif_file exists; any other `uses:` is an error. The exit status is that of
the first failing step (0 when all pass); the last line printed is the JSON
of the outputs (action) or of each step's outcome (workflow).
"""
import json
import os
import re
import subprocess
import sys

import yaml

EXPRESSION = re.compile(r"\$\{\{\s*(.*?)\s*\}\}")


class Runner:
    def __init__(self, workspace, temp):
        self.workspace = os.path.abspath(workspace)
        self.temp = os.path.abspath(temp)
        self.path_file = os.path.join(self.temp, "_path")
        self.env_file = os.path.join(self.temp, "_env")
        self.count = 0
        for name in (self.path_file, self.env_file):
            open(name, "a").close()

    def environment(self, action_path, step_env):
        env = dict(os.environ)
        added = [line.strip() for line in open(self.path_file) if line.strip()]
        env["PATH"] = os.pathsep.join(list(reversed(added)) + [env["PATH"]])
        env.update(read_pairs(self.env_file))
        env.update(
            GITHUB_WORKSPACE=self.workspace,
            GITHUB_ACTION_PATH=action_path,
            RUNNER_TEMP=self.temp,
            GITHUB_PATH=self.path_file,
            GITHUB_ENV=self.env_file,
            GITHUB_ACTIONS="true",
            CI="true",
        )
        env.update(step_env)
        return env

    def run_script(self, script, action_path, step_env, directory):
        self.count += 1
        path = os.path.join(self.temp, "step-%d.sh" % self.count)
        with open(path, "w") as out:
            out.write(script)
        output = os.path.join(self.temp, "output-%d" % self.count)
        open(output, "w").close()
        env = self.environment(action_path, step_env)
        env["GITHUB_OUTPUT"] = output
        cwd = os.path.join(self.workspace, directory or "")
        status = subprocess.call(
            ["bash", "--noprofile", "--norc", "-eo", "pipefail", path],
            cwd=cwd, env=env)
        return status, read_pairs(output)


def read_pairs(path):
    """NAME=VALUE lines and NAME<<DELIMITER blocks, as runners read them."""
    pairs = {}
    lines = open(path).read().split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if "<<" in line and ("=" not in line or line.index("<<") < line.index("=")):
            name, delimiter = line.split("<<", 1)
            value = []
            i += 1
            while lines[i] != delimiter:
                value.append(lines[i])
                i += 1
            pairs[name] = "\n".join(value)
        elif "=" in line:
            name, value = line.split("=", 1)
            pairs[name] = value
        i += 1
    return pairs


def substitute(text, context):
    if text is None:
        return ""
    if isinstance(text, bool):
        return "true" if text else "false"
    text = str(text)

    def one(match):
        expression = match.group(1)
        if expression not in context:
            sys.exit("LocalRunner: unknown expression ${{ %s }}" % expression)
        return context[expression]

    return EXPRESSION.sub(one, text)


def step_context(base, outputs):
    context = dict(base)
    for step, values in outputs.items():
        for name, value in values.items():
            context["steps.%s.outputs.%s" % (step, name)] = value
    return context


def run_action(runner, action_dir, inputs):
    """Runs the composite action's steps; returns (status, outputs)."""
    action_dir = os.path.abspath(action_dir)
    action = yaml.safe_load(open(os.path.join(action_dir, "action.yml")))
    if action["runs"]["using"] != "composite":
        sys.exit("LocalRunner: only composite actions run here")
    base = {"github.action_path": action_dir, "github.workspace": runner.workspace}
    for name, declared in (action.get("inputs") or {}).items():
        if declared.get("required") and name not in inputs:
            sys.exit("LocalRunner: the input %s is required" % name)
        base["inputs." + name] = str(inputs.get(name, declared.get("default", "")))
    for name in inputs:
        if "inputs." + name not in base:
            sys.exit("LocalRunner: the action has no input %s" % name)
    outputs = {}
    status = 0
    for step in action["runs"]["steps"]:
        if "run" not in step:
            sys.exit("LocalRunner: a composite step that is not run: %s" % step)
        if step.get("shell") != "bash":
            sys.exit("LocalRunner: only shell: bash runs here")
        context = step_context(base, outputs)
        env = {k: substitute(v, context) for k, v in (step.get("env") or {}).items()}
        status, values = runner.run_script(
            substitute(step["run"], context), action_dir, env,
            substitute(step.get("working-directory"), context))
        if "id" in step:
            outputs[step["id"]] = values
        if status != 0:
            break
    # A failed step's outputs are the action's all the same.
    context = step_context(base, outputs)
    for declared in (action.get("outputs") or {}).values():
        for expression in EXPRESSION.findall(declared["value"]):
            context.setdefault(expression, "")
    result = {name: substitute(declared["value"], context)
              for name, declared in (action.get("outputs") or {}).items()}
    return status, result


def run_workflow(runner, workflow_file, action_dir):
    workflow = yaml.safe_load(open(workflow_file))
    outcomes = []
    first_failure = 0
    for job_name, job in workflow["jobs"].items():
        outputs = {}
        for step in job["steps"]:
            context = step_context({"github.workspace": runner.workspace}, outputs)
            uses = step.get("uses", "")
            status, values = 0, {}
            if uses.startswith("actions/checkout@"):
                pass
            elif uses.startswith("github/codeql-action/upload-sarif@"):
                sarif = substitute(step["with"]["sarif_file"], context)
                status = 0 if os.path.isfile(os.path.join(runner.workspace, sarif)) else 1
            elif re.fullmatch(r"[^/]+/inicheck@.+|\./?", uses):
                inputs = {k: substitute(v, context) for k, v in (step.get("with") or {}).items()}
                status, values = run_action(runner, action_dir, inputs)
            elif uses:
                sys.exit("LocalRunner: cannot run uses: %s" % uses)
            else:
                env = {k: substitute(v, context) for k, v in (step.get("env") or {}).items()}
                status, values = runner.run_script(
                    substitute(step["run"], context), "", env,
                    substitute(step.get("working-directory"), context))
            if "id" in step:
                outputs[step["id"]] = values
            outcomes.append({"job": job_name, "step": step.get("name", uses),
                             "status": status})
            if status != 0:
                first_failure = first_failure or status
                break
    return first_failure, outcomes


def main(argv):
    if len(argv) >= 5 and argv[1] == "action":
        inputs = dict(arg.split("=", 1) for arg in argv[5:])
        runner = Runner(argv[3], argv[4])
        status, outputs = run_action(runner, argv[2], inputs)
        print(json.dumps(outputs, sort_keys=True))
        return status
    if len(argv) == 6 and argv[1] == "workflow":
        runner = Runner(argv[4], argv[5])
        status, outcomes = run_workflow(runner, argv[2], argv[3])
        print(json.dumps(outcomes))
        return status
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
